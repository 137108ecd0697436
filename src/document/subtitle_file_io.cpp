#include "document/subtitle_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "editor/code_page_text.h"
#include "editor/document_codec.h"
#include "files/safe_write.h"
#include "files/system_reason.h"
#include "model/encoding_detection.h"
#include "model/file_text.h"

namespace klatkarz {

LoadedSubtitles ReadSubtitleFile(const QString& path, std::optional<TextEncoding> forced) {
  // Opened without blocking and read only as a regular file: a named pipe would hold the window
  // until someone wrote to it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  const int error = fd < 0 ? errno : ::fstat(fd, &info) != 0 ? errno : 0;
  if (error != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0)
      ::close(fd);
    const QString reason = error != 0 ? QString::fromStdString(files::SystemReason(error))
                           : S_ISDIR(info.st_mode)
                               ? QString::fromStdString(files::SystemReason(EISDIR))
                               : QStringLiteral("To nie jest zwykły plik.");
    throw CommandError(QStringLiteral("Nie można otworzyć pliku \"%1\".\n%2").arg(path, reason));
  }
  QFile file;
  file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw CommandError(
        QStringLiteral("Błąd odczytu pliku \"%1\".\n%2").arg(path, file.errorString()));
  }
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  LoadedSubtitles result;
  result.encoding = forced ? WithMarkOf(*forced, view) : DetectEncoding(view);
  CoreText core = FileToCoreText(view, result.encoding);
  result.original = files::SplitLines(core.text);
  result.text = DecodeCoreText(core.text, result.encoding);
  result.tail = std::move(core.tail);
  return result;
}

namespace {

// Why a write failed, in Polish with the system's reason, and where the old text is when the file
// could not be given it back.
QString WriteErrorMessage(const QString& path, int error, const std::string& backupPath) {
  QString message = QStringLiteral("Nie można zapisać pliku \"%1\".\n%2")
                        .arg(path, QString::fromStdString(files::SystemReason(error)));
  if (!backupPath.empty()) {
    message += QStringLiteral("\nPoprzednia treść pliku jest w pliku \"%1\".")
                   .arg(QString::fromLocal8Bit(backupPath.c_str()));
  }
  return message;
}

}  // namespace

namespace {

// For each of `parts` (the editor's lines), the original line it stands for when nobody changed
// it and its bytes are not what the editor shows (not valid in the encoding); nullptr elsewhere.
// The editor does not know which line came from where, so unchanged lines at both ends stand for
// the lines at the same places, and each line in between for the next unused original line
// further on that shows alike: lines that show alike keep their own bytes, in order. Empty when
// every original line shows as it was read.
std::vector<const std::string*> KeptLines(const QStringList& parts,
                                          const files::BrokenLines& original,
                                          TextEncoding encoding) {
  std::vector<const std::string*> kept;
  if (IsSingleByte(encoding))
    return kept;
  const std::vector<std::string>& lines = original.lines;
  std::vector<QString> shown(lines.size());
  std::vector<bool> differs(lines.size());
  bool any = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    shown[i] = DecodeLine(lines[i], encoding);
    differs[i] = EncodeLine(shown[i], encoding) != lines[i];
    any = any || differs[i];
  }
  if (!any)
    return kept;
  kept.assign(static_cast<std::size_t>(parts.size()), nullptr);
  const std::size_t count = kept.size();
  std::size_t head = 0;
  while (head < count && head < lines.size() && parts[qsizetype(head)] == shown[head]) {
    if (differs[head])
      kept[head] = &lines[head];
    ++head;
  }
  std::size_t tail = 0;
  while (tail < count - head && tail < lines.size() - head &&
         parts[qsizetype(count - 1 - tail)] == shown[lines.size() - 1 - tail]) {
    if (differs[lines.size() - 1 - tail])
      kept[count - 1 - tail] = &lines[lines.size() - 1 - tail];
    ++tail;
  }
  std::unordered_map<QString, std::deque<std::size_t>> alike;
  for (std::size_t i = head; i < lines.size() - tail; ++i) {
    if (differs[i])
      alike[shown[i]].push_back(i);
  }
  std::size_t next = head;
  for (std::size_t i = head; i < count - tail; ++i) {
    const auto found = alike.find(parts[qsizetype(i)]);
    if (found == alike.end())
      continue;
    std::deque<std::size_t>& places = found->second;
    while (!places.empty() && places.front() < next)
      places.pop_front();
    if (places.empty())
      continue;
    kept[i] = &lines[places.front()];
    next = places.front() + 1;
    places.pop_front();
  }
  return kept;
}

// The editor's text as lines, without the empty one after a final line break.
QStringList EditorLines(const QString& text, bool& finalBreak) {
  QStringList parts = text.split(u'\n');
  finalBreak = parts.size() > 1 && parts.back().isEmpty();
  if (parts.back().isEmpty())
    parts.removeLast();
  return parts;
}

std::string EncodeForFile(const QString& line, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1250) {
    // The code page's table is quick; the converter, set up anew for each line, is what a line
    // with characters the code page lacks needs (one '?' for each, also outside the BMP).
    std::string bytes = ToDocumentBytes(line);
    if (std::count(bytes.begin(), bytes.end(), '?') == line.count(u'?'))
      return bytes;
    return EncodeWindows1250(line).toStdString();
  }
  return EncodeLine(line, encoding);
}

}  // namespace

std::vector<int> LinesLosingBytes(const QString& text, const files::BrokenLines& original,
                                  TextEncoding encoding) {
  std::vector<int> lines;
  bool finalBreak = false;
  const QStringList parts = EditorLines(text, finalBreak);
  const std::vector<const std::string*> kept = KeptLines(parts, original, encoding);
  if (kept.empty())
    return lines;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts[i].contains(QChar::ReplacementCharacter) && kept[std::size_t(i)] == nullptr)
      lines.push_back(static_cast<int>(i) + 1);
  }
  return lines;
}

files::BrokenLines ComposeSubtitleFile(const QString& text, const files::BrokenLines& original,
                                       TextEncoding encoding) {
  bool finalBreak = false;
  const QStringList parts = EditorLines(text, finalBreak);
  const std::vector<const std::string*> kept = KeptLines(parts, original, encoding);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(parts.size()));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const std::string* line = kept.empty() ? nullptr : kept[std::size_t(i)];
    lines.push_back(line != nullptr ? *line : EncodeForFile(parts[i], encoding));
  }
  return files::CarryBreaks(original, std::move(lines), finalBreak);
}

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
