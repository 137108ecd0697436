/*
 * Turns the bytes of a subtitle file into editor text and editor text back into bytes. Reading
 * settles the encoding, parts the bytes into core text and a tail, and keeps the undecoded lines
 * with their breaks beside the decoded text. Writing needs those lines, the encoding and the tail
 * again: lines are encoded one at a time, breaks are carried over from the original, and the tail
 * goes back on before the bytes reach the disk. Failures to open, read or write leave as
 * CommandError.
 */
#include "app/subtitle_file_io.h"

#include <QFile>
#include <cstring>
#include <unordered_map>

#include "app/code_page_text.h"
#include "app/document_codec.h"
#include "files/safe_write.h"
#include "model/encoding_detection.h"
#include "model/file_text.h"

namespace klatkarz {

LoadedSubtitles ReadSubtitleFile(const QString& path, std::optional<TextEncoding> forced) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw CommandError(
        QStringLiteral("Nie można otworzyć pliku \"%1\".\n%2").arg(path, file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  // readAll() has no way to report a failure and may return only part of the data, so the error
  // state is asked separately; without this a cut-off read would pass for the whole file.
  if (file.error() != QFileDevice::NoError) {
    throw CommandError(
        QStringLiteral("Błąd odczytu pliku \"%1\".\n%2").arg(path, file.errorString()));
  }
  // Only a view into `bytes`, not a copy, so `bytes` has to stay alive and unchanged while it is
  // used.
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  LoadedSubtitles result;
  result.encoding = forced ? WithMarkOf(*forced, view) : DetectEncoding(view);
  CoreText core = FileToCoreText(view, result.encoding);
  // Split from the text before decoding, so these lines hold the file's own bytes, which the
  // writer later compares and reuses.
  result.original = files::SplitLines(core.text);
  result.text = DecodeCoreText(core.text, result.encoding);
  result.tail = std::move(core.tail);
  return result;
}

namespace {

// Why a write failed, in Polish with the system's reason, and where the old text is when the file
// could not be given it back.
QString WriteErrorMessage(const QString& path, int error, const std::string& backupPath) {
  // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not taken
  // for a placeholder.
  QString message = QStringLiteral("Nie można zapisać pliku \"%1\".\n%2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
  if (!backupPath.empty()) {
    message += QStringLiteral("\nPoprzednia treść pliku jest w pliku \"%1\".")
                   .arg(QString::fromLocal8Bit(backupPath.c_str()));
  }
  return message;
}

}  // namespace

namespace {

// The original lines whose bytes the editor cannot show as they are (not valid in the encoding),
// by the text the editor shows for them: such a line that nobody changed is written back as it
// was read.
std::unordered_map<QString, std::string> LinesNotShownAsRead(const files::BrokenLines& original,
                                                             TextEncoding encoding) {
  std::unordered_map<QString, std::string> lines;
  // For a single-byte encoding the map stays empty, and the callers then treat no line as special.
  if (IsSingleByte(encoding))
    return lines;
  for (const std::string& line : original.lines) {
    const QString shown = DecodeLine(line, encoding);
    // A round trip finds them: a line that is not the same bytes after decoding and encoding
    // cannot be rebuilt from what the editor shows.
    if (EncodeLine(shown, encoding) != line)
      lines.emplace(shown, line);
  }
  return lines;
}

std::string EncodeForFile(const QString& line, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1250)
    return EncodeWindows1250(line).toStdString();
  return EncodeLine(line, encoding);
}

}  // namespace

// Gives the 1-based numbers of lines that hold a replacement character and match no original line
// kept as bytes. When no such line was read, the result is empty whatever the text holds.
std::vector<int> LinesLosingBytes(const QString& text, const files::BrokenLines& original,
                                  TextEncoding encoding) {
  std::vector<int> lines;
  const std::unordered_map<QString, std::string> kept = LinesNotShownAsRead(original, encoding);
  if (kept.empty())
    return lines;
  const QStringList parts = text.split(u'\n');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts[i].contains(QChar::ReplacementCharacter) && !kept.contains(parts[i]))
      lines.push_back(static_cast<int>(i) + 1);
  }
  return lines;
}

files::BrokenLines ComposeSubtitleFile(const QString& text, const files::BrokenLines& original,
                                       TextEncoding encoding) {
  QStringList parts = text.split(u'\n');
  // "a\nb\n" splits into "a", "b" and "", which means two lines and a final break; "a\nb" gives
  // two lines without one. An empty text gives a single empty part: no final break and, after the
  // removal below, no lines.
  const bool finalBreak = parts.size() > 1 && parts.back().isEmpty();
  if (parts.back().isEmpty())
    parts.removeLast();
  const std::unordered_map<QString, std::string> kept = LinesNotShownAsRead(original, encoding);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(parts.size()));
  for (const QString& part : parts) {
    // Looked up by text, not by position, so a kept line gets its bytes back even after lines
    // above it were added or removed.
    const auto found = kept.find(part);
    lines.push_back(found != kept.end() ? found->second : EncodeForFile(part, encoding));
  }
  return files::CarryBreaks(original, std::move(lines), finalBreak);
}

// The returned lines are what the file now holds, ready to serve as `original` for the next write.
files::BrokenLines WriteSubtitleFile(const QString& path, const QString& text,
                                     const files::BrokenLines& original, TextEncoding encoding,
                                     const std::string& tail) {
  files::BrokenLines written = ComposeSubtitleFile(text, original, encoding);
  WriteSubtitleLines(path, written, encoding, tail);
  return written;
}

void WriteSubtitleLines(const QString& path, const files::BrokenLines& lines, TextEncoding encoding,
                        const std::string& tail) {
  const std::string bytes = CoreTextToFile(CoreText{files::JoinLines(lines), tail}, encoding).bytes;
  const files::WriteOutcome outcome =
      files::WriteFileSafely(QFile::encodeName(path).toStdString(), bytes);
  if (!outcome.ok())
    throw CommandError(WriteErrorMessage(path, outcome.error, outcome.backupPath));
}

}  // namespace klatkarz
