#include "dialogs/open_subtitle_dialog.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

namespace klatkarz {
namespace {

const QString kDefaultSuffix = QStringLiteral("txt");

}  // namespace

OpenSubtitleDialog::OpenSubtitleDialog(QWidget* parent) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  // It opens on every kind it reads, so a SubRip or MPL2 file is there at once.
  setNameFilters({QString::fromUtf8(kEverySubtitleFile), QStringLiteral("Plik Tekstowy (*.txt)"),
                  QStringLiteral("Plik z napisami (*.sub)"), QStringLiteral("SubRip (*.srt)"),
                  QString::fromUtf8(kAllFiles)});
  // Qt has already applied the filter's own pattern when this signal comes.
  connect(this, &QFileDialog::filterSelected, this, &OpenSubtitleDialog::UseFilter);
}

void OpenSubtitleDialog::UseFilter(const QString& filter) {
  // Qt reads "*.*" literally and hides names without a dot; this filter means every file.
  if (filter != QString::fromUtf8(kAllFiles))
    return;
  if (auto* model = findChild<QFileSystemModel*>())
    model->setNameFilters({QStringLiteral("*")});
}

void OpenSubtitleDialog::accept() {
  // Qt's own default suffix would also be added to a name that exists without it (and its
  // completion would pick the file with the suffix), so the suffix is added here, and only to a
  // name without a dot that does not exist.
  const QStringList chosen = selectedFiles();
  if (chosen.size() == 1) {
    const QFileInfo file(chosen.first());
    const QFileInfo withSuffix(chosen.first() + u'.' + kDefaultSuffix);
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && !file.exists() && !file.fileName().contains(u'.') && withSuffix.isFile())
      name->setText(withSuffix.fileName());
  }
  QFileDialog::accept();
}

}  // namespace klatkarz
