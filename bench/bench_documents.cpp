/*
 * Builds subtitle files in memory so that a benchmark's input depends only on the shape it asks
 * for. FrameLines and TimeDocument derive each line from its index k and stop at the first line
 * that would pass a limit. Join then adds the CR LF breaks whose two characters were already
 * counted.
 */
#include "bench_documents.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace klatkarz::bench {
namespace {

// Polish letters are single bytes here, not UTF-8, so size() counts characters as well as bytes.
const char* const kTexts[] = {
    "Ala ma  kota,  a kot ma Al\xEA.  ",
    "{y:i}Nie wiem|{c:$0000FF}czy to dobry pomys\xB3",
    "Rok 19 9 9 by\xB3 dobry |  dla nas",
    "Zwyk\xB3y napis bez niespodzianek",
    "Kr\xF3tki",
    "Dwa wiersze|jednego napisu   ",
};

std::vector<std::string> FrameLines(DocumentShape shape) {
  std::vector<std::string> lines;
  std::size_t chars = 0;
  char buf[64];
  for (std::size_t k = 0; lines.size() < shape.maxLines; ++k) {
    std::string line;
    // Tested before the k % 5 case, so k = 49 gives an empty line and not one with an open end.
    if (k % 50 == 49) {
      line = "";
    } else {
      // Starts still rise, as k % 7 adds at most 6 to steps of 60: k = 6 gives 366, k = 7 gives
      // 420.
      const long start = static_cast<long>(k) * 60 + static_cast<long>(k % 7);
      if (k % 5 == 4) {
        std::snprintf(buf, sizeof buf, "{%ld}{}", start);
      } else {
        std::snprintf(buf, sizeof buf, "{%ld}{%ld}", start, start + 50);
      }
      line = buf;
      if (k % 97 != 96)
        line += kTexts[k % (sizeof kTexts / sizeof kTexts[0])];
    }
    if (chars + line.size() + 2 > shape.maxChars)
      break;
    chars += line.size() + 2;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string FrameDocument(DocumentShape shape) {
  return Join(FrameLines(shape));
}

std::string ShuffledFrameDocument(DocumentShape shape) {
  // The limits apply before the shuffle, so both frame documents hold the same lines.
  std::vector<std::string> lines = FrameLines(shape);
  std::mt19937 random(12345);
  std::shuffle(lines.begin(), lines.end(), random);
  return Join(lines);
}

std::string TimeDocument(DocumentShape shape) {
  std::vector<std::string> lines;
  std::size_t chars = 0;
  char buf[64];
  for (std::size_t k = 0; lines.size() < shape.maxLines; ++k) {
    const std::size_t seconds = k * 3;
    // k = 1250 is 3750 s, written 01:02:30:. Hours wrap at 100 to stay two digits.
    std::snprintf(buf, sizeof buf, "%02zu:%02zu:%02zu:", seconds / 3600 % 100, seconds / 60 % 60,
                  seconds % 60);
    std::string line = buf;
    line += kTexts[k % (sizeof kTexts / sizeof kTexts[0])];
    if (chars + line.size() + 2 > shape.maxChars)
      break;
    chars += line.size() + 2;
    lines.push_back(std::move(line));
  }
  return Join(lines);
}

}  // namespace klatkarz::bench
