#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "model/frame_rate.h"

class QLabel;
class QSplitter;

namespace klatkarz {

class DocumentFiles;
class FileDialogs;
class MessageBoxes;
class PairMarks;
class ReferenceController;
class ReferencePane;
class ReferenceSyncCommand;
class SubtitleDocument;
class TranslationCommands;

// Everything of the reference beside the editor, put into the window in one place: the pane and
// the marks of unpaired lines in the text splitter (hidden until a reference opens), the count of
// untranslated lines on the title strip, and the commands of the menus.
class ReferenceWorkspace : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<std::optional<FrameRate>()> askTextRate;
    std::function<std::optional<FrameRate>()> knownTextRate;
    std::function<bool()> startWithReferenceText;
  };

  // `countHolder`: the widget whose layout takes the count of untranslated lines.
  ReferenceWorkspace(QSplitter& splitter, QWidget& countHolder, SubtitleDocument& document,
                     DocumentFiles& files, MessageBoxes& boxes, FileDialogs& dialogs, Hooks hooks,
                     QObject* parent = nullptr);
  ~ReferenceWorkspace() override;

  ReferenceController& Controller() { return *controller_; }
  ReferenceSyncCommand& Sync() { return *sync_; }
  TranslationCommands& Translation() { return *translation_; }
  ReferencePane& Pane() { return *pane_; }
  QLabel& UntranslatedLabel() { return *untranslated_; }

  // The pane's width while it is shown (0 when it never was), and the width to give it.
  int PaneWidth() const;
  void SetPaneWidth(int width) { paneWidth_ = width; }

 private:
  void ShowPane();
  void ShowUntranslated();

  QSplitter& splitter_;
  ReferencePane* pane_ = nullptr;
  PairMarks* marks_ = nullptr;
  QLabel* untranslated_ = nullptr;
  std::unique_ptr<ReferenceController> controller_;
  std::unique_ptr<ReferenceSyncCommand> sync_;
  std::unique_ptr<TranslationCommands> translation_;
  int paneWidth_ = 0;
};

}  // namespace klatkarz
