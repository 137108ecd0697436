#include "dialogs/save_subtitle_dialog.h"

#include <QFileInfo>

namespace klatkarz {
namespace {

struct SavedFileType {
  const char* filter;
  const char* suffix;
  SubtitleFormat format;
};

// The first type is the one a frame document is offered.
constexpr SavedFileType kFileTypes[] = {
    {"Plik tekstowy (*.txt)", "txt", SubtitleFormat::FrameLines},
    {"Plik z napisami (*.sub)", "sub", SubtitleFormat::FrameLines},
    {"SubRip (*.srt)", "srt", SubtitleFormat::SubRip},
    {"MPL2 (*.txt)", "txt", SubtitleFormat::Mpl2},
};

// Wide enough for the name, size, type and date columns to show whole.
constexpr QSize kDialogSize(720, 440);

const SavedFileType& TypeOfFilter(const QString& filter) {
  for (const SavedFileType& type : kFileTypes) {
    if (filter == QString::fromUtf8(type.filter))
      return type;
  }
  return kFileTypes[0];
}

}  // namespace

SaveSubtitleDialog::SaveSubtitleDialog(QWidget* parent, const QString& initialName,
                                       SubtitleFormat format)
    : QFileDialog(parent) {
  setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const SavedFileType& type : kFileTypes)
    filters << QString::fromUtf8(type.filter);
  setNameFilters(filters);
  QString chosen = filters.front();
  for (const SavedFileType& type : kFileTypes) {
    if (type.format == format) {
      chosen = QString::fromUtf8(type.filter);
      break;
    }
  }
  selectNameFilter(chosen);
  setDefaultSuffix(QString::fromUtf8(TypeOfFilter(chosen).suffix));
  selectFile(initialName);
  resize(kDialogSize);
  connect(this, &QFileDialog::filterSelected, this, &SaveSubtitleDialog::UseFilter);
}

void SaveSubtitleDialog::UseFilter(const QString& filter) {
  // Qt swaps a typed name's suffix for the new type's itself; a name without one gets it here.
  setDefaultSuffix(QString::fromUtf8(TypeOfFilter(filter).suffix));
}

SubtitleFormat SaveSubtitleDialog::ChosenFormat() const {
  const SubtitleFormat format = TypeOfFilter(selectedNameFilter()).format;
  const QStringList files = selectedFiles();
  if (!files.isEmpty() &&
      QFileInfo(files.first()).suffix().compare(QStringLiteral("srt"), Qt::CaseInsensitive) == 0)
    return SubtitleFormat::SubRip;
  return format;
}

}  // namespace klatkarz
