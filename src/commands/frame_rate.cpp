#include "commands/frame_rate.h"

#include <string>

#include "model/numbers.h"

namespace klatkarz {

float FrameRateFromText(std::string_view text) {
  // A comma right after the whole part (white space, sign and digits) is the decimal point.
  std::string copy(text);
  std::size_t i = 0;
  while (i < copy.size() && (copy[i] == ' ' || (copy[i] >= '\t' && copy[i] <= '\r')))
    ++i;
  if (i < copy.size() && (copy[i] == '+' || copy[i] == '-'))
    ++i;
  while (i < copy.size() && copy[i] >= '0' && copy[i] <= '9')
    ++i;
  if (i < copy.size() && copy[i] == ',')
    copy[i] = '.';
  return static_cast<float>(ReadDecimal(copy));
}

}  // namespace klatkarz
