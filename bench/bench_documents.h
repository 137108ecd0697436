#pragma once

#include <cstddef>
#include <string>

namespace klatkarz::bench {

// Generated subtitle files as bytes with CR LF breaks. `maxChars` bounds the size in characters
// (line breaks counted), `maxLines` the number of lines; whichever is reached first ends it.
struct DocumentShape {
  std::size_t maxChars = 0;
  std::size_t maxLines = 0;
};

// Frame lines in rising order with the clutter the cleanup commands remove: double spaces, split
// digits, spaces around "|", colour groups, trailing spaces, empty lines and lines without text.
std::string FrameDocument(DocumentShape shape);
// The same lines in a random (fixed-seed) order, for sorting.
std::string ShuffledFrameDocument(DocumentShape shape);
// Lines in the "00:00:00:" time form.
std::string TimeDocument(DocumentShape shape);

}  // namespace klatkarz::bench
