#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "model/text_encoding.h"

class QTextDocument;

namespace klatkarz {

// The editor's text seen as the document's line list. An empty last line after a final line
// break is not a line: "a\nb\n" has two lines, an empty text none.
int DocumentLineCount(const QTextDocument& doc);

// The lines as the core holds them in `encoding`, for a range operation to work on.
std::vector<std::string> DocumentLines(const QTextDocument& doc,
                                       TextEncoding encoding = TextEncoding::Windows1250);

// The whole text with '\n' between lines, every character kept as it is.
QString DocumentText(const QTextDocument& doc);

// Makes the document hold `after` where it holds `before` (its current lines) by replacing only
// the span between the unchanged lines at both ends, in one edit block: one undo step, and a
// long document updates at once. A final line break stays as it was.
// A long span goes in by parts of kLinesPerPart lines; `progress` hears after each part how many
// of how many parts are done.
inline constexpr int kLinesPerPart = 5000;
using PartsDone = std::function<void(int done, int total)>;
void ReplaceChangedLines(QTextDocument& doc, const std::vector<std::string>& before,
                         const std::vector<std::string>& after,
                         TextEncoding encoding = TextEncoding::Windows1250,
                         const PartsDone& progress = {});

}  // namespace klatkarz
