/*
 * Extends Qt's own file dialog with a choice of text encoding and works out which subtitle format
 * and encoding the user wants. The name filter and the typed file name together decide the format,
 * and the format decides which encoding is preset. Changing either one runs PresetEncoding again,
 * until the user picks an encoding by hand. The results are read through ChosenFormat and
 * ChosenEncoding.
 */
#include "dialogs/save_subtitle_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "formats/timed_subtitles.h"

namespace klatkarz {
namespace {

// Neither suffix nor format identifies a row: "txt" and FrameLines both occur twice. Rows are
// therefore looked up by the whole filter text.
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

// The document's encoding is kept unless the user moves to another format that is timed and the
// document is not UTF-8 yet. A UTF-16 document offered as FrameLines and switched to such a format
// gets Utf8, while Utf8WithMark keeps its mark.
TextEncoding PresetSaveEncoding(SubtitleFormat offered, SubtitleFormat chosen,
                                TextEncoding document) {
  if (chosen == offered || !IsTimedFormat(chosen))
    return document;
  if (document == TextEncoding::Utf8 || document == TextEncoding::Utf8WithMark)
    return document;
  return TextEncoding::Utf8;
}

SaveSubtitleDialog::SaveSubtitleDialog(QWidget* parent, const QString& initialName,
                                       SubtitleFormat format, TextEncoding encoding)
    : QFileDialog(parent), offered_(format), documentEncoding_(encoding) {
  // The encoding row needs Qt's widget dialog, as a native one has no layout to add it to; Qt
  // wants this option set before other properties. An existing file is accepted without a
  // question, so asking is left to the caller.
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
      // Stops at the first match, so FrameLines selects *.txt and not *.sub.
      break;
    }
  }
  selectNameFilter(chosen);
  // UseFilter is not connected yet, so the starting suffix is set here.
  setDefaultSuffix(QString::fromUtf8(TypeOfFilter(chosen).suffix));
  selectFile(initialName);
  resize(kDialogSize);

  encodings_ = new QComboBox(this);
  encodings_->setObjectName(QStringLiteral("encodingCombo"));
  for (const TextEncoding choosable : kChoosableEncodings)
    encodings_->addItem(QString::fromUtf8(EncodingLabel(choosable)), static_cast<int>(choosable));
  // A big-endian UTF-16 document keeps its byte order under the one label UTF-16 has.
  if (encodings_->findData(static_cast<int>(encoding)) < 0) {
    const int sameLabel = encodings_->findText(QString::fromUtf8(EncodingLabel(encoding)));
    // Replaces the item's data instead of adding an item, so PresetEncoding can find the
    // document's exact value.
    if (sameLabel >= 0)
      encodings_->setItemData(sameLabel, static_cast<int>(encoding));
  }
  auto* label = new QLabel(QStringLiteral("&Kodowanie:"), this);
  label->setBuddy(encodings_);
  // Qt's own dialog lays its name and type rows out in a grid: the encoding goes under the type.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    // Read once before adding, because the first addWidget makes the grid grow and the combo would
    // land a row lower than its label.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(encodings_, row, 1);
  }
  PresetEncoding();
  // activated comes from the user's choice and not from setCurrentIndex, so presets do not count
  // as a pick.
  connect(encodings_, &QComboBox::activated, this, [this] { encodingPicked_ = true; });
  connect(this, &QFileDialog::filterSelected, this, &SaveSubtitleDialog::UseFilter);
  // Typing ".srt" can change the format without touching the filter, so the name is watched too.
  if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    connect(name, &QLineEdit::textChanged, this, &SaveSubtitleDialog::PresetEncoding);
}

void SaveSubtitleDialog::PresetEncoding() {
  if (encodingPicked_)
    return;
  const TextEncoding preset = PresetSaveEncoding(offered_, ChosenFormat(), documentEncoding_);
  encodings_->setCurrentIndex(encodings_->findData(static_cast<int>(preset)));
}

TextEncoding SaveSubtitleDialog::ChosenEncoding() const {
  return static_cast<TextEncoding>(encodings_->currentData().toInt());
}

// The suffix has to be set before PresetEncoding: selectedFiles() appends it to a bare name, so
// after leaving SubRip an old "srt" would turn "film" into "film.srt" and ChosenFormat would still
// answer SubRip.
void SaveSubtitleDialog::UseFilter(const QString& filter) {
  // Qt swaps a typed name's suffix for the new type's itself; a name without one gets it here.
  setDefaultSuffix(QString::fromUtf8(TypeOfFilter(filter).suffix));
  PresetEncoding();
}

// A typed srt suffix in any case beats the filter: "film.SRT" under MPL2 gives SubRip. Other
// suffixes do not, so "film.txt" under the SubRip filter stays SubRip.
SubtitleFormat SaveSubtitleDialog::ChosenFormat() const {
  const SubtitleFormat format = TypeOfFilter(selectedNameFilter()).format;
  const QStringList files = selectedFiles();
  if (!files.isEmpty() &&
      QFileInfo(files.first()).suffix().compare(QStringLiteral("srt"), Qt::CaseInsensitive) == 0)
    return SubtitleFormat::SubRip;
  return format;
}

}  // namespace klatkarz
