#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klatkarz::cli {

// A subtitle file taken apart into lines, with what is needed to put it back together.
struct DocumentBytes {
  std::vector<std::string> lines;
  // "\r\n", or "\n" when the input has line breaks and none of them is CR LF.
  std::string lineBreak = "\r\n";
  bool endsWithBreak = false;
};

// The same split leaving the lines in `bytes`, which must outlive them.
struct DocumentViews {
  std::vector<std::string_view> lines;
  std::string lineBreak = "\r\n";
  bool endsWithBreak = false;
};

// A line ends at LF; a CR right before that LF belongs to the line break, a lone CR is a byte of
// its line. Empty input has no lines.
DocumentViews SplitDocumentInPlace(std::string_view bytes);
DocumentBytes SplitDocument(std::string_view bytes);

// The lines joined with the document's line break, ending with one exactly when the input did;
// no lines give empty output.
std::string JoinDocument(const std::vector<std::string>& lines, const std::string& lineBreak,
                         bool endsWithBreak);

}  // namespace klatkarz::cli
