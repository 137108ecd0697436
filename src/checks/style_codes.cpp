/*
 * Splits subtitle text into rows of styled runs and strips or measures the codes hidden in it.
 * ParseCode alone decides what is a code; the row reader, the code stripper and both
 * StyleCodeLength overloads go through it. Text is cut at the first bar before codes are looked
 * for, so a code cannot span two rows. Upper-case codes reach the second row through one Style
 * object passed by reference, which is why the first row has to be read first.
 */
#include "checks/style_codes.h"

namespace klatkarz {

namespace {

struct StyleFlags {
  bool italic = false;
  bool bold = false;
  bool underline = false;
  bool strikeout = false;

  // Flags only switch on: {y:i} followed by {y:b} leaves text both italic and bold, and no code
  // switches one off.
  void Add(const StyleFlags& other) {
    italic = italic || other.italic;
    bold = bold || other.bold;
    underline = underline || other.underline;
    strikeout = strikeout || other.strikeout;
  }
};

enum class CodeKind { Style, Colour, Font };

struct StyleCode {
  CodeKind kind = CodeKind::Font;
  bool wholeSubtitle = false;  // upper-case letter
  StyleFlags flags;
  Rgb colour;
  std::size_t length = 0;  // braces included
};

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// "i", "b", "u", "s" in either case, optionally separated by commas; at least one letter.
bool ReadStyleLetters(std::string_view value, StyleFlags& flags) {
  bool any = false;
  for (char c : value) {
    switch (Lower(c)) {
      case 'i':
        flags.italic = true;
        break;
      case 'b':
        flags.bold = true;
        break;
      case 'u':
        flags.underline = true;
        break;
      case 's':
        flags.strikeout = true;
        break;
      // A comma does not count as a letter, so {y:i,b} is accepted but {y:,} is not a code and
      // stays visible.
      case ',':
        continue;
      default:
        return false;
    }
    any = true;
  }
  return any;
}

// "$" and one to six hex digits, the number read as 0xBBGGRR.
bool ReadColour(std::string_view value, Rgb& colour) {
  if (value.size() < 2 || value.size() > 7 || value[0] != '$')
    return false;
  uint32_t bgr = 0;
  for (char c : value.substr(1)) {
    const int digit = HexDigit(c);
    if (digit < 0)
      return false;
    bgr = bgr * 16 + static_cast<uint32_t>(digit);
  }
  // The lowest byte is red, and missing leading digits are zeros: $FF is pure red, while $FF0000
  // is pure blue.
  colour = {static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
            static_cast<uint8_t>((bgr >> 16) & 0xFF)};
  return true;
}

// Reads the code starting at pos, or returns nothing when the text there has to stay visible. For
// {y:i} at 0 the closing brace is at 4, the value is one character and the length is 5. The size
// test comes first because it keeps the index reads inside the text.
std::optional<StyleCode> ParseCode(std::string_view text, std::size_t pos) {
  if (pos + 3 >= text.size() || text[pos] != '{' || text[pos + 2] != ':')
    return std::nullopt;
  const std::size_t close = text.find('}', pos + 3);
  if (close == std::string_view::npos)
    return std::nullopt;
  const char letter = text[pos + 1];
  const std::string_view value = text.substr(pos + 3, close - pos - 3);
  StyleCode code;
  code.wholeSubtitle = letter >= 'A' && letter <= 'Z';
  code.length = close - pos + 1;
  switch (Lower(letter)) {
    case 'y':
      code.kind = CodeKind::Style;
      if (!ReadStyleLetters(value, code.flags))
        return std::nullopt;
      return code;
    case 'c':
      code.kind = CodeKind::Colour;
      if (!ReadColour(value, code.colour))
        return std::nullopt;
      return code;
    case 'f':
    case 's':
      code.kind = CodeKind::Font;
      return code;
    default:
      return std::nullopt;
  }
}

struct Style {
  StyleFlags flags;
  std::optional<Rgb> colour;

  void Apply(const StyleCode& code) {
    if (code.kind == CodeKind::Style)
      flags.Add(code.flags);
    else if (code.kind == CodeKind::Colour)
      colour = code.colour;
  }
};

// Extends the last run when the style is unchanged, so ab{f:x}cd becomes the single run abcd.
// Skipping empty text keeps a row made of codes alone without runs.
void AppendText(StyledRow& row, std::string_view text, const Style& style) {
  if (text.empty())
    return;
  if (!row.empty()) {
    StyledRun& last = row.back();
    if (last.italic == style.flags.italic && last.bold == style.flags.bold &&
        last.underline == style.flags.underline && last.strikeout == style.flags.strikeout &&
        last.colour == style.colour) {
      last.text.append(text);
      return;
    }
  }
  row.push_back({std::string(text), style.flags.italic, style.flags.bold, style.flags.underline,
                 style.flags.strikeout, style.colour});
}

// One row; `subtitle` carries the upper-case codes from row to row.
StyledRow ReadRow(std::string_view row, Style& subtitle) {
  StyledRow runs;
  // A copy, so lower-case codes end with this row while upper-case ones are also written to
  // subtitle.
  Style current = subtitle;
  std::size_t textStart = 0;
  std::size_t pos = row.find('{');
  while (pos != std::string_view::npos) {
    const std::optional<StyleCode> code = ParseCode(row, pos);
    if (!code) {
      // textStart stays put, so this brace remains part of the pending text. The search resumes
      // one character on because a code may start inside, as in {x{y:i}.
      pos = row.find('{', pos + 1);
      continue;
    }
    // The text before the code belongs to the old style and must be stored before the code is
    // applied.
    AppendText(runs, row.substr(textStart, pos - textStart), current);
    current.Apply(*code);
    if (code->wholeSubtitle)
      subtitle.Apply(*code);
    textStart = pos + code->length;
    pos = row.find('{', textStart);
  }
  AppendText(runs, row.substr(textStart), current);
  return runs;
}

void AppendWithoutCodes(std::string_view row, std::string& out) {
  std::size_t textStart = 0;
  std::size_t pos = row.find('{');
  while (pos != std::string_view::npos) {
    const std::size_t length = StyleCodeLength(row, pos);
    if (length == 0) {
      pos = row.find('{', pos + 1);
      continue;
    }
    out.append(row.substr(textStart, pos - textStart));
    textStart = pos + length;
    pos = row.find('{', textStart);
  }
  out.append(row.substr(textStart));
}

}  // namespace

std::size_t StyleCodeLength(std::string_view text, std::size_t pos) {
  const std::optional<StyleCode> code = ParseCode(text, pos);
  return code ? code->length : 0;
}

std::size_t StyleCodeLength(std::u16string_view text, std::size_t pos) {
  // The codes are ASCII; any other character stands in as a byte no code letter or colour
  // accepts, so the positions stay those of the line.
  constexpr std::size_t kLongestCode = 256;
  // The distance limit caps how much is copied below when a brace has its closing one far away.
  const std::size_t close = text.find(u'}', pos);
  if (pos >= text.size() || close == std::u16string_view::npos || close - pos > kLongestCode)
    return 0;
  std::string narrow(close - pos + 1, '\x80');
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    if (text[pos + i] < 0x80)
      narrow[i] = static_cast<char>(text[pos + i]);
  }
  return StyleCodeLength(narrow, 0);
}

std::vector<StyledRow> ReadStyledRows(std::string_view text) {
  Style subtitle;
  std::vector<StyledRow> rows;
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) {
    rows.push_back(ReadRow(text, subtitle));
    return rows;
  }
  rows.push_back(ReadRow(text.substr(0, bar), subtitle));
  rows.push_back(ReadRow(text.substr(bar + 1), subtitle));
  return rows;
}

void AppendReadableText(std::string_view text, std::string& out) {
  const std::size_t bar = text.find('|');
  const std::size_t before = out.size();
  if (bar == std::string_view::npos) {
    AppendWithoutCodes(text, out);
  } else {
    AppendWithoutCodes(text.substr(0, bar), out);
    AppendWithoutCodes(text.substr(bar + 1), out);
  }
  // A later "|" shows in the second row but is no letter to read.
  std::size_t keep = before;
  // Compacts in place, and only the text added by this call: bars already in out are left alone.
  // keep never passes i, so no unread character is overwritten.
  for (std::size_t i = before; i < out.size(); ++i) {
    if (out[i] != '|')
      out[keep++] = out[i];
  }
  out.resize(keep);
}

}  // namespace klatkarz
