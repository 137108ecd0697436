#pragma once

#include <QString>
#include <stdexcept>
#include <string>

#include "files/line_breaks.h"

namespace klatkarz {

// An error that ends a handler and is shown in the standard error box. The text is UTF-8.
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const QString& message)
      : std::runtime_error(message.toUtf8().toStdString()) {}
};

struct LoadedSubtitles {
  QString text;                 // lines joined by '\n'
  files::BrokenLines original;  // the file's lines with the break after each
};

// Reads a subtitle file as Windows-1250. CR LF, LF and a lone CR all end a line. Throws
// CommandError when the file cannot be read.
LoadedSubtitles ReadSubtitleFile(const QString& path);

// Writes `text` (lines joined by '\n') as Windows-1250. Each line keeps the break it has in
// `original` (the text as last read or written), new lines get its most common break, so
// what nobody edited comes back byte for byte. Throws CommandError, in Polish with the system's
// reason, and leaves the file as it was when any part of the write fails. Returns what was
// written.
// The lines WriteSubtitleFile writes for `text`, without writing them.
files::BrokenLines ComposeSubtitleFile(const QString& text, const files::BrokenLines& original);

files::BrokenLines WriteSubtitleFile(const QString& path, const QString& text,
                                     const files::BrokenLines& original);

}  // namespace klatkarz
