/*
 * Recognises, takes apart and builds subtitle lines that open with a clock time in one of three
 * fixed layouts. IsTimeLine stores the style it finds in the shared TimeStyle; reading the time,
 * taking the text and building a line then go by that value and do not look at the layout again,
 * so a line has to be tested before it is read.
 */
#include "model/time_line.h"

#include "model/numbers.h"

namespace klatkarz {
namespace {

bool At(std::string_view line, std::size_t pos, char c) {
  return pos < line.size() && line[pos] == c;
}

std::size_t PrefixLength(int style) {
  // "1:02:03:" is 8 characters long; the two-digit hour of styles 2 and 3 makes it 9.
  return style == 1 ? 8 : 9;
}

std::string TwoDigits(int value) {
  std::string s = std::to_string(value);
  return s.size() == 1 ? "0" + s : s;
}

}  // namespace

int DetectTimeStyle(std::string_view line) {
  // Only the separators are compared, not the digits between them. Styles 2 and 3 differ just in
  // the character at index 8.
  if (At(line, 1, ':') && At(line, 4, ':') && At(line, 7, ':'))
    return 1;
  if (At(line, 2, ':') && At(line, 5, ':') && At(line, 8, ':'))
    return 2;
  if (At(line, 2, ':') && At(line, 5, ':') && At(line, 8, ' '))
    return 3;
  return 0;
}

bool IsTimeLine(std::string_view line, TimeStyle& style) {
  // An empty line belongs to the style of the line tested before it.
  if (!line.empty())
    style.value = DetectTimeStyle(line);
  return style.value >= 1 && style.value <= 3;
}

TimeOfLine ParseTimeLine(std::string_view line, const TimeStyle& style) {
  switch (style.value) {
    case 1:
      return {ReadInteger(CopySubstring(line, 0, 1)), ReadInteger(CopySubstring(line, 2, 2)),
              ReadInteger(CopySubstring(line, 5, 2)), true};
    case 2:
    case 3:
      return {ReadInteger(CopySubstring(line, 0, 2)), ReadInteger(CopySubstring(line, 3, 2)),
              ReadInteger(CopySubstring(line, 6, 2)), true};
    default:
      return {};
  }
}

std::string GetTimeLineText(std::string_view line, const TimeStyle& style) {
  if (style.value < 1 || style.value > 3)
    return "BLAD: NIE OBSLUGIWANY FORMAT CZSOWY";
  const std::size_t prefix = PrefixLength(style.value);
  // A line that ends with its time gives an empty text; the test also keeps substr from throwing
  // when the line is shorter than the prefix.
  return prefix < line.size() ? std::string(line.substr(prefix)) : std::string();
}

bool MakeTimeLine(int hours, int minutes, int seconds, std::string_view text,
                  const TimeStyle& style, std::string& out) {
  switch (style.value) {
    case 1:
      out = std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds) + ":";
      break;
    case 2:
      out = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds) + ":";
      break;
    case 3:
      out = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds) + " ";
      break;
    default:
      return false;
  }
  out += text;
  return true;
}

}  // namespace klatkarz
