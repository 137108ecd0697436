#pragma once

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/line_breaks.h"
#include "model/text_encoding.h"

// Reading a subtitle file into the editor's text and writing it back: the encoding detected or
// chosen, each line's break kept, the file written through the safe writer.

namespace klatkarz {

// An error that ends a handler and is shown in the standard error box. The text is UTF-8.
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const QString& message)
      : std::runtime_error(message.toUtf8().toStdString()) {}
};

struct LoadedSubtitles {
  QString text;  // lines joined by '\n'
  // The file's lines with the break after each, as the core holds them in `encoding` (without
  // the byte-order mark, UTF-16 as UTF-8).
  files::BrokenLines original;
  TextEncoding encoding = TextEncoding::Windows1250;
  std::string tail;  // an odd last byte of a UTF-16 file, written back after the text
};

// Reads a subtitle file in the encoding its bytes show (see DetectEncoding), or in `forced`
// (whose byte-order mark, when the file has one, is then taken off). CR LF, LF and a lone CR all
// end a line. Bytes that are not valid in the encoding are still read. Throws CommandError when
// the file cannot be read.
LoadedSubtitles ReadSubtitleFile(const QString& path,
                                 std::optional<TextEncoding> forced = std::nullopt);

// The lines WriteSubtitleFile writes for `text`, in the core's form of `encoding` (without the
// byte-order mark, UTF-16 as UTF-8), without writing them. Each line keeps the break it has in
// `original` (the text as last read or written, in `encoding`), new lines get its most common
// break, and a line nobody changed keeps its bytes even where they were not valid in the encoding.
files::BrokenLines ComposeSubtitleFile(const QString& text, const files::BrokenLines& original,
                                       TextEncoding encoding = TextEncoding::Windows1250);

// Writes `text` (lines joined by '\n') in `encoding`, with its byte-order mark, as
// ComposeSubtitleFile composes it, so what nobody edited comes back byte for byte. Throws
// CommandError, in Polish with the system's reason, and leaves the file as it was when any part
// of the write fails. Returns what was written.
files::BrokenLines WriteSubtitleFile(const QString& path, const QString& text,
                                     const files::BrokenLines& original,
                                     TextEncoding encoding = TextEncoding::Windows1250,
                                     const std::string& tail = {});

// Writes lines already composed (in the core's form of `encoding`) with their breaks, as
// WriteSubtitleFile does.
void WriteSubtitleLines(const QString& path, const files::BrokenLines& lines,
                        TextEncoding encoding = TextEncoding::Windows1250,
                        const std::string& tail = {});

// The lines (from 1) of `text` that WriteSubtitleFile cannot give back the bytes they were read
// with: lines that hold bytes not valid in `encoding` (shown as U+FFFD) and were changed. Their
// U+FFFD is written as it stands.
std::vector<int> LinesLosingBytes(const QString& text, const files::BrokenLines& original,
                                  TextEncoding encoding);

}  // namespace klatkarz
