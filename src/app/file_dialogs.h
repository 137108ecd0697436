#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace klatkarz {

// The file dialogs of the subtitle and video file commands; nullopt when the user cancels.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<QString> ChooseSubtitleFileToOpen() = 0;
  virtual std::optional<QString> ChooseSubtitleFileToSave(const QString& initialName) = 0;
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
  std::optional<QString> ChooseSubtitleFileToSave(const QString& initialName) override;
  std::optional<QString> ChooseVideoFileToOpen() override;

 private:
  QWidget* parent_;
};

}  // namespace klatkarz
