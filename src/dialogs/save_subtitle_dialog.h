#pragma once

#include <QFileDialog>

#include "formats/format_detection.h"

namespace klatkarz {

// The dialog "Zapisz jako": Qt's own save dialog whose file types are the formats the document
// can be written in. Choosing a type gives the typed name that type's suffix, so the name shows
// what will be written.
class SaveSubtitleDialog : public QFileDialog {
  Q_OBJECT

 public:
  // Opens on the file type of `format` (frame lines: "Plik tekstowy").
  SaveSubtitleDialog(QWidget* parent, const QString& initialName, SubtitleFormat format);

  // The format of the chosen file type. A name ending in ".srt" is SubRip whatever the type: no
  // player reads frame lines from a file of that name.
  SubtitleFormat ChosenFormat() const;

 private:
  void UseFilter(const QString& filter);
};

}  // namespace klatkarz
