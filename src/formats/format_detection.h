#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

enum class SubtitleFormat {
  Unknown,     // none of the forms below: plain text, shown as it is
  FrameLines,  // {start}{end}text
  TimeLines,   // 0:00:00:text and its two sister forms
  SubRip,
  Mpl2,
};

// The form of a file from its first lines (the more subtitles a form explains, the likelier);
// the file name's extension only decides between forms that explain as many.
SubtitleFormat DetectSubtitleFormat(const std::vector<std::string>& lines,
                                    std::string_view fileName);

}  // namespace klatkarz
