#pragma once

#include <QFileDialog>

namespace klatkarz {

// The dialog Open of the subtitle file: Qt's own dialog with the filters of every subtitle file
// it reads (the first one, chosen at the start), text, subtitle, SubRip and all files, and the
// default suffix "txt". Two things differ from a plain QFileDialog with them:
// - "Wszystkie pliki (*.*)" lists every file, names without a dot too;
// - a typed name that exists is taken as typed; the suffix is added only to a name that does not.
class OpenSubtitleDialog : public QFileDialog {
  Q_OBJECT

 public:
  static constexpr const char* kAllFiles = "Wszystkie pliki (*.*)";
  static constexpr const char* kEverySubtitleFile = "Napisy (*.txt *.sub *.srt *.mpl *.mpl2)";

  explicit OpenSubtitleDialog(QWidget* parent = nullptr);

  void accept() override;

 private:
  void UseFilter(const QString& filter);
};

}  // namespace klatkarz
