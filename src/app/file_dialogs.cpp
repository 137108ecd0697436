/*
 * Runs the dialogs that pick a subtitle or video path and turns a cancelled or empty choice into
 * nullopt. Each call builds its dialog on the parent held at that moment, so a parent set later
 * counts from the next call on.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>

#include "app/open_subtitle_dialog.h"
#include "video/open_video_dialog.h"

namespace klatkarz {
namespace {

// Wide enough for the name, size, type and date columns to show whole.
constexpr QSize kDialogSize(720, 440);

}  // namespace

std::optional<QString> QtFileDialogs::ChooseSubtitleFileToOpen() {
  OpenSubtitleDialog dialog(parent_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> QtFileDialogs::ChooseSubtitleFileToSave(const QString& initialName) {
  QFileDialog dialog(parent_);
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(
      {QStringLiteral("Plik tekstowy (*.txt)"), QStringLiteral("Plik z napisami (*.sub)")});
  // Added to a typed name that has no extension: "film" comes back as "film.txt".
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.selectFile(initialName);
  dialog.resize(kDialogSize);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  // The path is handed back even when the file exists, since the overwrite question is switched
  // off above.
  return dialog.selectedFiles().first();
}

std::optional<QString> QtFileDialogs::ChooseVideoFileToOpen() {
  const std::optional<std::string> chosen = RunOpenVideoDialog(parent_);
  if (!chosen)
    return std::nullopt;
  return QString::fromStdString(*chosen);
}

}  // namespace klatkarz
