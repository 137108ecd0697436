/*
 * Builds and runs the modal file chooser for videos. Running it sets up a fresh dialog, blocks in
 * exec() and turns the outcome into a path or nothing.
 */
#include "video/open_video_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "video/video_files.h"

namespace klatkarz {

void SetUpOpenVideoDialog(QFileDialog& dialog) {
  dialog.setObjectName("OpenVideo");
  // Qt's own dialog, in Polish and wide enough for its columns, like the subtitle file dialogs.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.resize(720, 440);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(kOpenVideoDefaultSuffix);
  QStringList filters;
  for (const std::string& filter : DialogNameFilters(kOpenVideoFilter)) {
    filters << QString::fromStdString(filter);
  }
  dialog.setNameFilters(filters);
}

std::optional<std::string> RunOpenVideoDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  SetUpOpenVideoDialog(dialog);
  // Accepting is not enough by itself: first() below needs a non-empty list, so an empty selection
  // counts as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace klatkarz
