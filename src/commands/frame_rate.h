#pragma once

#include <string_view>

namespace klatkarz {

// A frame rate as typed by the user, read leniently and held in single precision. The decimal
// separator may be a point or a comma ("23,976" is 23.976), since Polish users write a comma.
float FrameRateFromText(std::string_view text);

}  // namespace klatkarz
