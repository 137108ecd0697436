#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace klatkarz {

// The line-break style of a document; a file keeps its own when saved.
enum class LineBreak { CrLf, Lf };

// An error that ends a handler and is shown in the standard error box. The text is UTF-8.
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const QString& message)
      : std::runtime_error(message.toUtf8().toStdString()) {}
};

struct LoadedSubtitles {
  QString text;  // lines joined by '\n'
  LineBreak lineBreak = LineBreak::CrLf;
};

// Reads a subtitle file as Windows-1250. CR LF, LF and a lone CR all end a line; the style is LF
// when every break is a LF alone, otherwise (also with no break at all) CR LF, as the batch tool
// keeps it. Throws CommandError when the file cannot be read.
LoadedSubtitles ReadSubtitleFile(const QString& path);

// Writes `text` (lines joined by '\n') as Windows-1250 with the given line breaks, through a
// temporary file that replaces the target only when everything was written. Throws CommandError
// and leaves the target untouched on failure.
void WriteSubtitleFile(const QString& path, const QString& text, LineBreak lineBreak);

}  // namespace klatkarz
