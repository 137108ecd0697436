#include "app/subtitle_file_io.h"

#include <QFile>
#include <QSaveFile>

#include "app/code_page_text.h"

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
  if (bytes.contains('\n') && !bytes.contains('\r'))
    result.lineBreak = LineBreak::Lf;
  QString text = DecodeWindows1250(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  result.text = std::move(text);
  return result;
}

void WriteSubtitleFile(const QString& path, const QString& text, LineBreak lineBreak) {
  QString withBreaks = text;
  if (lineBreak == LineBreak::CrLf)
    withBreaks.replace(u'\n', QStringLiteral("\r\n"));
  const QByteArray bytes = EncodeWindows1250(withBreaks);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw CommandError(
        QStringLiteral("Nie można zapisać pliku \"%1\".\n%2").arg(path, file.errorString()));
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw CommandError(QStringLiteral("Nie można zapisać pliku \"%1\".\n%2").arg(path, reason));
  }
}

}  // namespace klatkarz
