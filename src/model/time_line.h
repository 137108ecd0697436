#pragma once

#include <string>
#include <string_view>

namespace klatkarz {

// The time style in force: 0 none, 1 "0:00:00:", 2 "00:00:00:", 3 "00:00:00 ". IsTimeLine sets
// it from every line it tests and the parameter dialog sets it on OK; one instance is shared by
// everything that reads or writes time lines.
struct TimeStyle {
  int value = 0;
};

constexpr int UnknownTimeValue = -997;

struct TimeOfLine {
  int hours = UnknownTimeValue;
  int minutes = UnknownTimeValue;
  int seconds = UnknownTimeValue;
  bool ok = false;
};

int DetectTimeStyle(std::string_view line);
bool IsTimeLine(std::string_view line, TimeStyle& style);
TimeOfLine ParseTimeLine(std::string_view line, const TimeStyle& style);
std::string GetTimeLineText(std::string_view line, const TimeStyle& style);
// Returns false and leaves `out` alone when no style is set.
bool MakeTimeLine(int hours, int minutes, int seconds, std::string_view text,
                  const TimeStyle& style, std::string& out);

}  // namespace klatkarz
