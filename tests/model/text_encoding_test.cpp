/*
 * Checks the names, labels and byte order marks of the supported text encodings, and how a chosen
 * encoding is adjusted to the mark found in a file. Names are shared by variants that differ only
 * in mark or byte order, so a name and a mark together identify the encoding.
 */
#include "model/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace klatkarz {
namespace {

// The names and labels below are matched to this array by position, so a new encoding needs an
// entry in the same place in each.
constexpr TextEncoding kAll[] = {TextEncoding::Windows1250, TextEncoding::Iso88592,
                                 TextEncoding::Utf8,        TextEncoding::Utf8WithMark,
                                 TextEncoding::Utf16Le,     TextEncoding::Utf16Be};

TEST(TextEncoding, NamesAndLabels) {
  const char* names[] = {"windows-1250", "iso-8859-2", "utf-8", "utf-8", "utf-16", "utf-16"};
  const char* labels[] = {"Windows-1250", "ISO-8859-2", "UTF-8", "UTF-8 z BOM", "UTF-16", "UTF-16"};
  for (std::size_t i = 0; i < std::size(kAll); ++i) {
    EXPECT_EQ(EncodingName(kAll[i]), names[i]);
    EXPECT_EQ(EncodingLabel(kAll[i]), labels[i]);
  }
}

TEST(TextEncoding, NameGivesTheEncodingBack) {
  for (TextEncoding e : kAll) {
    const std::optional<TextEncoding> named = EncodingFromName(EncodingName(e));
    ASSERT_TRUE(named.has_value());
    // The name leaves out the mark and the byte order; the file's mark supplies them.
    EXPECT_EQ(WithMarkOf(*named, ByteOrderMark(e)), e);
  }
  // Names must match exactly, including case: "utf-8" is known but "UTF-8", which is the label, is
  // not.
  for (const char* other : {"auto", "", "UTF-8", "utf8", "windows-1252", "utf-16le"})
    EXPECT_FALSE(EncodingFromName(other).has_value()) << other;
}

TEST(TextEncoding, Marks) {
  EXPECT_EQ(ByteOrderMark(TextEncoding::Windows1250), "");
  EXPECT_EQ(ByteOrderMark(TextEncoding::Iso88592), "");
  EXPECT_EQ(ByteOrderMark(TextEncoding::Utf8), "");
  EXPECT_EQ(ByteOrderMark(TextEncoding::Utf8WithMark), "\xEF\xBB\xBF");
  EXPECT_EQ(ByteOrderMark(TextEncoding::Utf16Le), "\xFF\xFE");
  EXPECT_EQ(ByteOrderMark(TextEncoding::Utf16Be), "\xFE\xFF");
}

TEST(TextEncoding, ChosenEncodingFollowsTheFilesMark) {
  EXPECT_EQ(WithMarkOf(TextEncoding::Utf8, "abc"), TextEncoding::Utf8);
  EXPECT_EQ(WithMarkOf(TextEncoding::Utf8,
                       "\xEF\xBB\xBF"
                       "abc"),
            TextEncoding::Utf8WithMark);
  // Chosen with a mark, the file gets one on saving even if it had none.
  EXPECT_EQ(WithMarkOf(TextEncoding::Utf8WithMark, "abc"), TextEncoding::Utf8WithMark);
  // The mark in the file overrides the chosen byte order. Without a mark, as in the next case but
  // one, the choice stands.
  EXPECT_EQ(WithMarkOf(TextEncoding::Utf16Le, "\xFE\xFF"), TextEncoding::Utf16Be);
  EXPECT_EQ(WithMarkOf(TextEncoding::Utf16Be, "\xFF\xFE"), TextEncoding::Utf16Le);
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  EXPECT_EQ(WithMarkOf(TextEncoding::Utf16Be, std::string_view("a\0", 2)), TextEncoding::Utf16Be);
  // A single-byte choice reads the mark as text.
  EXPECT_EQ(WithMarkOf(TextEncoding::Windows1250, "\xEF\xBB\xBF"), TextEncoding::Windows1250);
  EXPECT_EQ(WithMarkOf(TextEncoding::Iso88592, "\xFF\xFE"), TextEncoding::Iso88592);
}

}  // namespace
}  // namespace klatkarz
