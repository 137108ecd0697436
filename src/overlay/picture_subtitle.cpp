#include "overlay/picture_subtitle.h"

#include <cstdio>

#include "model/code_page.h"

namespace klatkarz {

namespace {

// U+2060 WORD JOINER: invisible, and it keeps a backslash from pairing with the next letter.
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// A family name ends at a backslash or a closing brace inside an override block.
std::string FamilyForTag(std::string_view family) {
  std::string out;
  for (const char c : family) {
    if (c != '\\' && c != '{' && c != '}' && c != '\n' && c != '\r')
      out.push_back(c);
  }
  return out;
}

std::string Flag(char tag, bool on) {
  return std::string("\\") + tag + (on ? '1' : '0');
}

}  // namespace

std::string EscapeAssText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (const char c : utf8) {
    switch (c) {
      case '\\':
        out.push_back('\\');
        out.append(kWordJoiner);
        break;
      case '{':
        out.append("\\{");
        break;
      case '}':
        out.append("\\}");
        break;
      case '\n':
      case '\r':
        out.push_back(' ');  // one event is one line
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string PictureSubtitleEvent(std::string_view text, const PictureFont& font) {
  if (text.empty())
    return {};
  char color[32];
  std::snprintf(color, sizeof color, "\\1c&H%06X&", static_cast<unsigned>(font.color & 0xFFFFFF));
  std::string event = "{\\an2\\fn" + FamilyForTag(font.family) + "\\fs" +
                      std::to_string(font.pixelSize > 0 ? font.pixelSize : 1) +
                      Flag('b', font.bold) + Flag('i', font.italic) + Flag('u', font.underline) +
                      Flag('s', font.strikeOut) + color + "\\3c&H000000&\\bord2\\shad0}";
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) {
    event += EscapeAssText(Windows1250ToUtf8(text));
  } else {
    event += EscapeAssText(Windows1250ToUtf8(text.substr(0, bar)));
    event += "\\N";
    event += EscapeAssText(Windows1250ToUtf8(text.substr(bar + 1)));
  }
  return event;
}

}  // namespace klatkarz
