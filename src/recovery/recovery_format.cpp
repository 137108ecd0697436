/*
 * Turns a document snapshot into one self-describing string of bytes and back. The encoder writes
 * a magic-and-version line, the time, the line break, three length-prefixed fields and an end
 * marker; the decoder takes the same items in the same order off the front of a shrinking view, so
 * the two must change together. The first item that does not fit ends decoding with a problem
 * text, never a partly filled result. FramingProblem makes just the first and last of these
 * checks, for a caller that holds only the two ends of a file.
 */
#include "recovery/recovery_format.h"

#include <charconv>
#include <cstdint>

namespace klatkarz::recovery {

namespace {

constexpr std::string_view kMagic = "KLATKARZ RECOVERY";
// The decoder refuses numbers above this one and parses every number from 1 up to it in the same
// way, so a changed layout needs a larger number here and a branch for the older one.
constexpr int kVersion = 1;
constexpr std::string_view kEnd = "end\n";
// Later times would not fit the system clock's count.
constexpr std::int64_t kLatestSecond =
    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::time_point::max())
        .time_since_epoch()
        .count();

struct BreakName {
  files::LineBreak kind;
  std::string_view name;
};
constexpr BreakName kBreakNames[] = {
    {files::LineBreak::CrLf, "crlf"},
    {files::LineBreak::Lf, "lf"},
    {files::LineBreak::Cr, "cr"},
    {files::LineBreak::None, "none"},
};

std::string_view NameOf(files::LineBreak kind) {
  for (const BreakName& b : kBreakNames) {
    if (b.kind == kind)
      return b.name;
  }
  // Reached only for a kind that the table lacks. The name returned must itself be in the table,
  // or the decoder would refuse the whole backup.
  return "crlf";
}

// The count is in bytes, not characters, and stands on the key's line: the path "a.txt" gives the
// line "path 5" and then the line "a.txt". The closing line break is not counted; TakeField checks
// for it.
void AppendField(std::string& out, std::string_view key, std::string_view value) {
  out.append(key);
  out.push_back(' ');
  out.append(std::to_string(value.size()));
  out.push_back('\n');
  out.append(value);
  out.push_back('\n');
}

// Takes the bytes up to the next '\n' (which is consumed) from `rest`.
std::optional<std::string_view> TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos)
    return std::nullopt;
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return line;
}

// Plain decimal digits with an optional minus, nothing else.
template <typename Integer>
std::optional<Integer> ParseNumber(std::string_view text) {
  Integer value{};
  if (text.empty() || text.front() == '+')
    return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so without the test of `end` the text
  // "12x" would pass as 12. A value too large for the type comes back as an error.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// "key value" with the given key.
std::optional<std::string_view> TakeKeyLine(std::string_view& rest, std::string_view key) {
  const auto line = TakeLine(rest);
  // The size test comes first because it makes the index of the space after the key valid. A key
  // followed by a space and nothing else passes with an empty value, which ParseNumber then
  // refuses.
  if (!line || line->size() <= key.size() || line->substr(0, key.size()) != key ||
      (*line)[key.size()] != ' ')
    return std::nullopt;
  return line->substr(key.size() + 1);
}

std::optional<std::string> TakeField(std::string_view& rest, std::string_view key) {
  const auto lengthText = TakeKeyLine(rest, key);
  if (!lengthText)
    return std::nullopt;
  const auto length = ParseNumber<std::uint64_t>(*lengthText);
  // Equality is refused too, since the line break after the value must also be there: a length of
  // 5 needs at least 6 bytes left. Comparing before any addition keeps a huge length from wrapping
  // round.
  if (!length || *length >= rest.size() || rest[*length] != '\n')
    return std::nullopt;
  std::string value(rest.substr(0, *length));
  rest.remove_prefix(*length + 1);
  return value;
}

DecodedRecovery Problem(std::string text) {
  return {std::nullopt, std::move(text)};
}

}  // namespace

std::string EncodeRecovery(const RecoveryContents& contents) {
  std::string out;
  out.reserve(contents.text.size() + contents.path.size() + 128);
  out.append(kMagic);
  out.push_back(' ');
  out.append(std::to_string(kVersion));
  out.push_back('\n');
  // Fractions of a second are dropped here, so a time reads back equal only if it was in whole
  // seconds to begin with.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(contents.savedAt.time_since_epoch());
  out.append("saved ").append(std::to_string(seconds.count())).push_back('\n');
  out.append("breaks ").append(NameOf(contents.lineBreak)).push_back('\n');
  AppendField(out, "encoding", contents.encoding);
  AppendField(out, "path", contents.path);
  AppendField(out, "text", contents.text);
  out.append(kEnd);
  return out;
}

namespace {

// The problem with the first line, or empty.
std::string VersionProblem(std::string_view& rest) {
  // Consumes the first line from the caller's view; DecodeRecovery goes on reading right after it.
  const auto version = TakeKeyLine(rest, kMagic);
  if (!version)
    return "to nie jest plik kopii programu";
  const auto number = ParseNumber<int>(*version);
  if (!number || *number < 1)
    return "to nie jest plik kopii programu";
  if (*number > kVersion)
    return "kopia zapisana przez nowszą wersję programu";
  return {};
}

constexpr const char* kCut = "plik kopii jest niepełny lub uszkodzony";

}  // namespace

// The version is judged before the ending, so a newer file is reported as newer whatever its last
// bytes are. The first line this program writes takes 20 bytes, well within kFramingBytes.
std::string FramingProblem(std::string_view head, std::string_view tail) {
  std::string problem = VersionProblem(head);
  if (problem.empty() && !tail.ends_with(kEnd))
    problem = kCut;
  return problem;
}

DecodedRecovery DecodeRecovery(std::string_view bytes) {
  std::string_view rest = bytes;
  if (std::string problem = VersionProblem(rest); !problem.empty())
    return Problem(std::move(problem));

  const DecodedRecovery cut = Problem(kCut);
  RecoveryContents c;
  const auto saved = TakeKeyLine(rest, "saved");
  const auto seconds = saved ? ParseNumber<std::int64_t>(*saved) : std::nullopt;
  // The bounds must be checked before the conversion below, which multiplies up to the clock's
  // finer unit and could overflow.
  if (!seconds || *seconds < 0 || *seconds > kLatestSecond)
    return cut;
  c.savedAt = std::chrono::system_clock::time_point(std::chrono::seconds(*seconds));

  const auto breaks = TakeKeyLine(rest, "breaks");
  if (!breaks)
    return cut;
  bool known = false;
  for (const BreakName& b : kBreakNames) {
    if (b.name == *breaks) {
      c.lineBreak = b.kind;
      known = true;
    }
  }
  if (!known)
    return cut;

  auto encoding = TakeField(rest, "encoding");
  auto path = encoding ? TakeField(rest, "path") : std::nullopt;
  auto text = path ? TakeField(rest, "text") : std::nullopt;
  // Each field is tried only when the one before it was read, so having the text means having all
  // three. What remains must be exactly the marker, which refuses both a cut file and extra bytes.
  if (!text || rest != kEnd)
    return cut;
  c.encoding = std::move(*encoding);
  c.path = std::move(*path);
  c.text = std::move(*text);
  return {std::move(c), {}};
}

}  // namespace klatkarz::recovery
