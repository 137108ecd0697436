/*
 * Pins down the byte format of a backup from both sides. Most tests encode a RecoveryContents and
 * decode it again, either untouched, to see every field return, or cut and altered, to see it
 * refused with a message for the user. The last one compares the encoded sample with its exact
 * bytes. Sample is the common starting point, and several tests search its encoded form for
 * literal pieces, so changing it means changing them too.
 */
#include "recovery/recovery_format.h"

#include <gtest/gtest.h>

#include <string>

namespace klatkarz::recovery {
namespace {

using files::LineBreak;

// The expected header counts bytes of these values: 12 for the encoding, 32 for the path and 28
// for the text, where the first line takes 20 with its break and the second 8.
RecoveryContents Sample() {
  RecoveryContents c;
  c.path = "/home/ala/napisy/Film (2001).txt";
  c.encoding = "windows-1250";
  c.lineBreak = LineBreak::CrLf;
  c.savedAt = std::chrono::system_clock::time_point(std::chrono::seconds(1797233000));
  c.text = "{1}{25}Ala|ma kota\r\n{30}{}\r\n";
  return c;
}

// Holds NUL, CR and LF among the rest, so a reader that stops at a terminator or a line end fails.
// The counter is an int because a char could not reach 256 and the loop would not end.
std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    bytes.push_back(static_cast<char>(i));
  return bytes;
}

TEST(RecoveryFormatTest, EveryFieldComesBackAsItWas) {
  struct Case {
    const char* what;
    std::string path;
    std::string encoding;
    LineBreak lineBreak;
    std::string text;
  };
  // The line break is stored as given, not worked out from the text, hence the case that says Cr
  // over mixed breaks. Values that imitate the header work because a length stands before them:
  // the path "end\n" is written as "path 4\nend\n\n", and its four bytes are not taken for the
  // closing line.
  const Case cases[] = {
      {"every byte value in the text", "a.txt", "windows-1250", LineBreak::CrLf, AllByteValues()},
      {"every byte value in the path and the encoding", AllByteValues(), AllByteValues(),
       LineBreak::Lf, "x"},
      {"CR LF text", "a.txt", "windows-1250", LineBreak::CrLf, "{1}{2}a\r\n{3}{4}b\r\n"},
      {"LF text", "a.txt", "iso-8859-2", LineBreak::Lf, "{1}{2}a\n{3}{4}b\n"},
      {"CR text", "a.txt", "windows-1250", LineBreak::Cr, "{1}{2}a\r{3}{4}b\r"},
      {"mixed breaks and no final break", "a.txt", "windows-1250", LineBreak::Cr, "a\r\nb\nc\rd"},
      {"UTF-8 text and path", "/home/łucja/Żółć.txt", "utf-8", LineBreak::Lf,
       "{1}{2}Zażółć gęślą jaźń|ĄĘ\n"},
      {"empty everything", "", "", LineBreak::None, ""},
      {"fields that look like the header", "end\n", "text 3\nabc\n", LineBreak::CrLf,
       "KLATKARZ RECOVERY 1\nend\n"},
  };
  for (const Case& c : cases) {
    RecoveryContents in = Sample();
    in.path = c.path;
    in.encoding = c.encoding;
    in.lineBreak = c.lineBreak;
    in.text = c.text;
    const DecodedRecovery out = DecodeRecovery(EncodeRecovery(in));
    ASSERT_TRUE(out.contents.has_value()) << c.what << ": " << out.problem;
    EXPECT_EQ(*out.contents, in) << c.what;
  }
}

TEST(RecoveryFormatTest, TheTimeKeepsWholeSeconds) {
  RecoveryContents in = Sample();
  // The last whole second the clock can hold. It is rounded down, since the next second would
  // overflow when turned back into a time_point; with 64-bit nanoseconds this is 9223372036.
  const long long latest =
      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::time_point::max())
          .time_since_epoch()
          .count();
  for (const long long seconds : {0LL, 1LL, 1797233000LL, latest}) {
    in.savedAt = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    const DecodedRecovery out = DecodeRecovery(EncodeRecovery(in));
    ASSERT_TRUE(out.contents.has_value()) << seconds << ": " << out.problem;
    EXPECT_EQ(out.contents->savedAt, in.savedAt) << seconds;
  }
}

TEST(RecoveryFormatTest, AFileCutShortAnywhereIsNotABackup) {
  RecoveryContents in = Sample();
  in.text = AllByteValues();
  const std::string whole = EncodeRecovery(in);
  // Stops one short of the full size, so even a file that lacks just its final newline must be
  // refused; length 0 is the empty file.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const DecodedRecovery out = DecodeRecovery(std::string_view(whole).substr(0, length));
    EXPECT_FALSE(out.contents.has_value()) << "cut to " << length << " bytes";
    EXPECT_FALSE(out.problem.empty()) << "cut to " << length << " bytes";
  }
}

TEST(RecoveryFormatTest, DamagedOrForeignBytesAreNotABackup) {
  const std::string good = EncodeRecovery(Sample());
  // Works on a copy of the good bytes and changes the first match only. The searched piece must
  // occur in the encoded sample, or the case would test nothing.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return bytes.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;
  };
  // The message depends on how far the bytes are recognised: no valid first line, a higher
  // version, or a known version with a broken body. With "text 27" the text ends before its own
  // last newline, so that newline passes for the separator and the real separator stands where
  // "end" belongs. The huge length is the largest 64-bit number, which wraps when added to a
  // position. The late time fits in 64 bits as seconds but not as nanoseconds.
  const Case cases[] = {
      {"empty file", "", "to nie jest plik kopii programu"},
      {"a subtitle file", "{1}{25}Ala\r\n", "to nie jest plik kopii programu"},
      {"a newer version", replaced("RECOVERY 1\n", "RECOVERY 2\n"),
       "kopia zapisana przez nowszą wersję programu"},
      {"version 0", replaced("RECOVERY 1\n", "RECOVERY 0\n"), "to nie jest plik kopii programu"},
      {"bytes after the end", good + "x", "plik kopii jest niepełny lub uszkodzony"},
      {"text longer than said", replaced("text 28\n", "text 27\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"text shorter than said", replaced("text 28\n", "text 29\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"a signed length", replaced("text 28\n", "text +28\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"a huge length", replaced("text 28\n", "text 18446744073709551615\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"an unknown break", replaced("breaks crlf\n", "breaks lfcr\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"a time before 1970", replaced("saved 1797233000\n", "saved -1\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"a time beyond the clock", replaced("saved 1797233000\n", "saved 9223372036854775\n"),
       "plik kopii jest niepełny lub uszkodzony"},
      {"a missing field", replaced("encoding 12\nwindows-1250\n", ""),
       "plik kopii jest niepełny lub uszkodzony"},
  };
  for (const Case& c : cases) {
    const DecodedRecovery out = DecodeRecovery(c.bytes);
    EXPECT_FALSE(out.contents.has_value()) << c.what;
    EXPECT_EQ(out.problem, c.problem) << c.what;
  }
}

TEST(RecoveryFormatTest, TheHeaderIsPlainText) {
  // Someone looking into the folder can tell what a file is and whose text it holds.
  EXPECT_EQ(EncodeRecovery(Sample()),
            "KLATKARZ RECOVERY 1\n"
            "saved 1797233000\n"
            "breaks crlf\n"
            "encoding 12\nwindows-1250\n"
            "path 32\n/home/ala/napisy/Film (2001).txt\n"
            "text 28\n{1}{25}Ala|ma kota\r\n{30}{}\r\n\n"
            "end\n");
}

}  // namespace
}  // namespace klatkarz::recovery
