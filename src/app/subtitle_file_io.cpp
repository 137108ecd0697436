#include "app/subtitle_file_io.h"

#include <QFile>
#include <cstring>

#include "app/code_page_text.h"
#include "files/safe_write.h"

namespace klatkarz {

LoadedSubtitles ReadSubtitleFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw CommandError(
        QStringLiteral("Nie można otworzyć pliku \"%1\".\n%2").arg(path, file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw CommandError(
        QStringLiteral("Błąd odczytu pliku \"%1\".\n%2").arg(path, file.errorString()));
  }
  LoadedSubtitles result;
  result.original = files::SplitLines(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  QString text = DecodeWindows1250(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  result.text = std::move(text);
  return result;
}

namespace {

// Why a write failed, in Polish with the system's reason, and where the old text is when the file
// could not be given it back.
QString WriteErrorMessage(const QString& path, int error, const std::string& backupPath) {
  QString message = QStringLiteral("Nie można zapisać pliku \"%1\".\n%2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
  if (!backupPath.empty()) {
    message += QStringLiteral("\nPoprzednia treść pliku jest w pliku \"%1\".")
                   .arg(QString::fromLocal8Bit(backupPath.c_str()));
  }
  return message;
}

}  // namespace

files::BrokenLines ComposeSubtitleFile(const QString& text, const files::BrokenLines& original) {
  QStringList parts = text.split(u'\n');
  const bool finalBreak = parts.size() > 1 && parts.back().isEmpty();
  if (parts.back().isEmpty())
    parts.removeLast();
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(parts.size()));
  for (const QString& part : parts)
    lines.push_back(EncodeWindows1250(part).toStdString());
  return files::CarryBreaks(original, std::move(lines), finalBreak);
}

files::BrokenLines WriteSubtitleFile(const QString& path, const QString& text,
                                     const files::BrokenLines& original) {
  files::BrokenLines written = ComposeSubtitleFile(text, original);
  const std::string bytes = files::JoinLines(written);
  const files::WriteOutcome outcome =
      files::WriteFileSafely(QFile::encodeName(path).toStdString(), bytes);
  if (!outcome.ok())
    throw CommandError(WriteErrorMessage(path, outcome.error, outcome.backupPath));
  return written;
}

}  // namespace klatkarz
