#pragma once

#include <QString>
#include <optional>

#include "formats/format_detection.h"
#include "model/text_encoding.h"

class QWidget;

namespace klatkarz {

// Where "Zapisz jako" writes, and in which format.
struct SaveTarget {
  QString path;
  SubtitleFormat format = SubtitleFormat::FrameLines;
  TextEncoding encoding = TextEncoding::Windows1250;
};

// The file dialogs of the subtitle and video file commands; nullopt when the user cancels.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<QString> ChooseSubtitleFileToOpen() = 0;
  // Offers the file type of `format` first, and the encoding for the chosen type (see
  // PresetSaveEncoding) of a document in `encoding`.
  virtual std::optional<SaveTarget> ChooseSubtitleFileToSave(const QString& initialName,
                                                             SubtitleFormat format,
                                                             TextEncoding encoding) = 0;
  // The dialog OpenVideo.
  virtual std::optional<QString> ChooseVideoFileToOpen() = 0;
};

// Qt's own (not the desktop's) file dialogs, so that they follow the program's Polish
// translation. The save dialog does not ask about an existing file: the command asks itself.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<QString> ChooseSubtitleFileToOpen() override;
  std::optional<SaveTarget> ChooseSubtitleFileToSave(const QString& initialName,
                                                     SubtitleFormat format,
                                                     TextEncoding encoding) override;
  std::optional<QString> ChooseVideoFileToOpen() override;

 private:
  QWidget* parent_;
};

}  // namespace klatkarz
