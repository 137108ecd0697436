#include "cli/range_request.h"

#include <algorithm>
#include <vector>

#include "model/encoded_text.h"

namespace klatkarz::cli {

namespace {
constexpr int kLineBreakWidth = 2;
}

std::optional<LineRange> ResolveRange(const LineList& lines, const RangeRequest& request,
                                      std::string& error, TextEncoding encoding) {
  const int count = lines.Count();
  switch (request.kind) {
    case RangeRequest::Kind::Whole:
      return LineRange{0, count};
    case RangeRequest::Kind::Lines:
      // A negative first line would reach before the document (and wrap when cut to int).
      if (request.a < 0 || request.a > request.b || request.b > count) {
        error = "--lines " + std::to_string(request.a) + ":" + std::to_string(request.b) +
                " wykracza poza dokument (" + std::to_string(count) + " linii)";
        return std::nullopt;
      }
      return LineRange{static_cast<int>(request.a), static_cast<int>(request.b)};
    case RangeRequest::Kind::Selection: {
      // The offset just past each line's break, in characters: a Polish letter of a UTF-8 line
      // is one character, as in the editor, not the two bytes the line holds.
      std::vector<long long> lineEnds;
      lineEnds.reserve(static_cast<std::size_t>(count));
      long long length = 0;
      for (int i = 0; i < count; ++i) {
        length += static_cast<long long>(CountCharacters(lines.Get(i), encoding)) + kLineBreakWidth;
        lineEnds.push_back(length);
      }
      // Compared without adding, so that huge numbers cannot overflow.
      if (request.a < 0 || request.b < 0 || request.a > length || request.b > length - request.a) {
        error = "--selection " + std::to_string(request.a) + ":" + std::to_string(request.b) +
                " wykracza poza tekst dokumentu (" + std::to_string(length) + " znaków)";
        return std::nullopt;
      }
      if (request.b == 0)
        return LineRange{0, count};
      // The first line whose end passes the start, to the line whose end reaches the end of the
      // selection: a selection that ends at the very start of a line does not take that line in.
      const auto first = std::upper_bound(lineEnds.begin(), lineEnds.end(), request.a);
      const auto last = std::lower_bound(lineEnds.begin(), lineEnds.end(), request.a + request.b);
      const int end = static_cast<int>(last - lineEnds.begin()) + 1;
      return LineRange{static_cast<int>(first - lineEnds.begin()), std::min(end, count)};
    }
  }
  return LineRange{0, count};
}

}  // namespace klatkarz::cli
