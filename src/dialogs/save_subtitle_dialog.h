#pragma once

#include <QFileDialog>

#include "formats/format_detection.h"
#include "model/text_encoding.h"

class QComboBox;

namespace klatkarz {

// The encoding "Zapisz jako" offers for `chosen` when the document is `document` and its save
// format `offered`: a document turned into SubRip or MPL2 is written for players and
// televisions, which read those as UTF-8 (a UTF-8 document keeps its mark or none); any other
// save keeps the document's encoding.
TextEncoding PresetSaveEncoding(SubtitleFormat offered, SubtitleFormat chosen,
                                TextEncoding document);

// The dialog "Zapisz jako": Qt's own save dialog whose file types are the formats the document
// can be written in, with the encoding beside them. Choosing a type gives the typed name that
// type's suffix, so the name shows what will be written, and presets the encoding (see
// PresetSaveEncoding) until the user picks one.
class SaveSubtitleDialog : public QFileDialog {
  Q_OBJECT

 public:
  // Opens on the file type of `format` (frame lines: "Plik tekstowy") and on `encoding`.
  SaveSubtitleDialog(QWidget* parent, const QString& initialName, SubtitleFormat format,
                     TextEncoding encoding = TextEncoding::Windows1250);

  // The format of the chosen file type. A name ending in ".srt" is SubRip whatever the type: no
  // player reads frame lines from a file of that name.
  SubtitleFormat ChosenFormat() const;
  TextEncoding ChosenEncoding() const;

 private:
  void UseFilter(const QString& filter);
  void PresetEncoding();

  SubtitleFormat offered_;
  TextEncoding documentEncoding_;
  QComboBox* encodings_ = nullptr;
  // Once the user picks an encoding, a change of type no longer presets one.
  bool encodingPicked_ = false;
};

}  // namespace klatkarz
