#pragma once

#include <optional>
#include <string>

#include "commands/message_boxes.h"
#include "document/file_dialogs.h"
#include "program/program.h"

namespace klatkarz::bench {

// Answers OK to a box with only OK, and Yes to any question.
class YesMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const std::string&, const std::string&, MessageIcon,
                     MessageButtons buttons) override;
};

// Answers OK to every box, whatever its buttons.
class OkMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const std::string&, const std::string&, MessageIcon, MessageButtons) override;
};

// Every file dialog is cancelled.
class NoFileDialogs : public FileDialogs {
 public:
  std::optional<QString> ChooseSubtitleFileToOpen() override;
  std::optional<SaveTarget> ChooseSubtitleFileToSave(const QString&, SubtitleFormat,
                                                     TextEncoding) override;
  std::optional<QString> ChooseVideoFileToOpen() override;
};

// Makes a window's player a fake one, so no film library is needed.
PlayerFactory FakePlayers();

// A program on an X11 desktop with its settings where XDG_CONFIG_HOME says, without backups.
StartupFacts BenchFacts(QStringList commandLine = {});

}  // namespace klatkarz::bench
