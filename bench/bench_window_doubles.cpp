/*
 * Lets a whole program window run in a benchmark with nobody to answer it. Message boxes return an
 * answer at once, file dialogs return no choice, and the player factory hands out a fake player.
 * BenchFacts gathers the startup values that go with them.
 */
#include "bench_window_doubles.h"

#include "settings/settings.h"

#include <memory>

#include "video/fake_player.h"

namespace klatkarz::bench {

MessageAnswer YesMessageBoxes::Show(const std::string&, const std::string&, MessageIcon,
                                    MessageButtons buttons) {
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

MessageAnswer OkMessageBoxes::Show(const std::string&, const std::string&, MessageIcon,
                                   MessageButtons) {
  return MessageAnswer::Ok;
}

std::optional<QString> NoFileDialogs::ChooseSubtitleFileToOpen() {
  return std::nullopt;
}

std::optional<SaveTarget> NoFileDialogs::ChooseSubtitleFileToSave(const QString&, SubtitleFormat,
                                                                  TextEncoding) {
  return std::nullopt;
}

std::optional<QString> NoFileDialogs::ChooseVideoFileToOpen() {
  return std::nullopt;
}

PlayerFactory FakePlayers() {
  // The key sequences and the callback are ignored, so this factory never reports a key press.
  return [](const QList<QKeySequence>&, std::function<void(const QKeySequence&)>) {
    return std::unique_ptr<Player>(std::make_unique<FakePlayer>());
  };
}

StartupFacts BenchFacts(QStringList commandLine) {
  StartupFacts facts;
  facts.desktop = OverlayDesktop::X11;
  // The path is taken during this call, so XDG_CONFIG_HOME must be set beforehand.
  facts.settingsFile = SettingsFilePath();
  facts.commandLine = std::move(commandLine);
  return facts;
}

}  // namespace klatkarz::bench
