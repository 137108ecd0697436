/*
 * Runs the file dialogs modally and turns their outcome into an optional value, empty when nothing
 * was chosen.
 */
#include "document/file_dialogs.h"

#include <QFileDialog>

#include "dialogs/open_subtitle_dialog.h"
#include "dialogs/save_subtitle_dialog.h"
#include "video/open_video_dialog.h"

namespace klatkarz {
std::optional<QString> QtFileDialogs::ChooseSubtitleFileToOpen() {
  OpenSubtitleDialog dialog(parent_);
  // An accepted dialog without a selected file counts as cancelled, so first() is not called on an
  // empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<SaveTarget> QtFileDialogs::ChooseSubtitleFileToSave(const QString& initialName,
                                                                  SubtitleFormat format,
                                                                  TextEncoding encoding) {
  SaveSubtitleDialog dialog(parent_, initialName, format, encoding);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  // Format and encoding are read back from the dialog, since the arguments were only its presets.
  return SaveTarget{dialog.selectedFiles().first(), dialog.ChosenFormat(), dialog.ChosenEncoding()};
}

std::optional<QString> QtFileDialogs::ChooseVideoFileToOpen() {
  const std::optional<std::string> chosen = RunOpenVideoDialog(parent_);
  if (!chosen)
    return std::nullopt;
  // The std::string is read as UTF-8.
  return QString::fromStdString(*chosen);
}

}  // namespace klatkarz
