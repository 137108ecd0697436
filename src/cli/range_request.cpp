#include "cli/range_request.h"

namespace klatkarz::cli {

namespace {
constexpr int kLineBreakWidth = 2;
}

std::optional<LineRange> ResolveRange(const LineList& lines, const RangeRequest& request,
                                      std::string& error) {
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
      long long length = 0;
      for (int i = 0; i < count; ++i)
        length += static_cast<long long>(lines.Get(i).size()) + 2;
      // Compared without adding, so that huge numbers cannot overflow.
      if (request.a < 0 || request.b < 0 || request.a > length || request.b > length - request.a) {
        error = "--selection " + std::to_string(request.a) + ":" + std::to_string(request.b) +
                " wykracza poza tekst dokumentu (" + std::to_string(length) + " znaków)";
        return std::nullopt;
      }
      return SelectionLineRange(lines, request.a, request.b, kLineBreakWidth);
    }
  }
  return LineRange{0, count};
}

}  // namespace klatkarz::cli
