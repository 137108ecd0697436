#pragma once

#include <optional>
#include <string>

#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz::cli {

// Which lines the command runs on: all of them, --lines FIRST:END or --selection START:LENGTH.
struct RangeRequest {
  enum class Kind { Whole, Lines, Selection };
  Kind kind = Kind::Whole;
  long long a = 0;
  long long b = 0;
};

// The line range of the request in this document, or nothing (with the reason in `error`) when it
// reaches past the end of the document. A selection counts the characters of the lines in the
// document's `encoding` and every line break as two characters, as the editor's offsets do, and a
// selection of length 0 stands for the whole document.
std::optional<LineRange> ResolveRange(const LineList& lines, const RangeRequest& request,
                                      std::string& error,
                                      TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz::cli
