/*
 * Splits a subtitle text into the two overlay rows, with a space on both sides of each.
 */
#include "overlay/overlay_text.h"

namespace klatkarz {

namespace {

std::string Padded(std::string_view row) {
  std::string out;
  out.reserve(row.size() + 2);
  out.push_back(' ');
  out.append(row);
  out.push_back(' ');
  return out;
}

}  // namespace

OverlayRows SplitOverlayText(std::string_view text) {
  // Only the first bar splits: "a|b|c" gives " a " and " b|c ". Without one, the second row is
  // empty and gets no spaces.
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos)
    return {Padded(text), std::string()};
  return {Padded(text.substr(0, bar)), Padded(text.substr(bar + 1))};
}

}  // namespace klatkarz
