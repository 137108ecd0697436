#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <optional>

#include "audio/video_frame_rate.h"
#include "dialogs/qt_message_boxes.h"
#include "dialogs/standard_error.h"
#include "document/file_dialogs.h"
#include "main_window/main_window.h"
#include "program/command_line.h"
#include "program/platform_choice.h"
#include "program/program.h"
#include "video/mpv_player.h"

namespace {

// The name of the desktop entry, the AppStream component and the icon.
constexpr auto kApplicationId = "org.klatkarz.Klatkarz";

// Writes what --help, --version or an unknown option ask for; the exit status, or none when the
// window opens.
std::optional<int> AnswerOnTerminal(const klatkarz::CommandLineRequest& request) {
  using Action = klatkarz::CommandLineRequest::Action;
  switch (request.action) {
    case Action::ShowHelp:
      std::fputs(klatkarz::CommandLineHelpText().toUtf8().constData(), stdout);
      return 0;
    case Action::ShowVersion:
      std::fputs(klatkarz::CommandLineVersionText().toUtf8().constData(), stdout);
      return 0;
    case Action::Refuse:
      std::fputs(request.refusal.toUtf8().constData(), stderr);
      return 2;
    case Action::OpenWindow:
      break;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer before Qt connects to a display, so they work without one. Qt's
  // own options (-platform, -style ...) are unknown here; they are judged once Qt has taken them.
  {
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
      rawArguments << QString::fromLocal8Bit(argv[i]);
    const klatkarz::CommandLineRequest early = klatkarz::ParseCommandLine(rawArguments);
    if (early.action != klatkarz::CommandLineRequest::Action::Refuse) {
      if (const std::optional<int> status = AnswerOnTerminal(early))
        return *status;
    }
  }

  const bool preferredXWayland = klatkarz::PreferXWayland();  // Wayland desktops: XWayland
  QApplication app(argc, argv);
  klatkarz::ForgetPreferredPlatform(preferredXWayland);
  QApplication::setApplicationName(QStringLiteral("klatkarz"));
  QApplication::setApplicationDisplayName(QStringLiteral("Klatkarz"));
  QApplication::setDesktopFileName(QLatin1String(kApplicationId));
  QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(kApplicationId)));
  const klatkarz::CommandLineRequest request =
      klatkarz::ParseCommandLine(QApplication::arguments());
  if (const std::optional<int> status = AnswerOnTerminal(request))
    return *status;

  // Qt's own dialogs and buttons speak Polish, like the rest of the program.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  QTranslator qtTranslation;
  if (qtTranslation.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslation);
  }

  klatkarz::QtMessageBoxes boxes;
  klatkarz::QtFileDialogs fileDialogs;
  int result = 0;
  try {
    // In a window of its own mpv has the keyboard; it hands the window's shortcuts back.
    const auto makePlayer = [](const QList<QKeySequence>& keys,
                               std::function<void(const QKeySequence&)> onKey) {
      auto player = std::make_unique<klatkarz::MpvPlayer>();
      // The stream's own rate, through FFmpeg in the audio library.
      player->SetRateReader(
          [](const std::string& path) -> std::optional<klatkarz::VideoStreamRate> {
            const std::optional<klatkarz::audio::VideoRate> rate =
                klatkarz::audio::VideoFrameRate(path);
            if (!rate)
              return std::nullopt;
            return klatkarz::VideoStreamRate{rate->framesPerSecond, rate->variable};
          });
      player->ForwardKeys(keys);
      QObject::connect(player.get(), &klatkarz::MpvPlayer::ShortcutInOwnWindow, player.get(),
                       std::move(onKey));
      return std::unique_ptr<klatkarz::Player>(std::move(player));
    };
    klatkarz::recovery::RecoveryStore recoveryStore(klatkarz::recovery::DefaultRecoveryFolder());
    klatkarz::StartupFacts facts;
    facts.desktop = klatkarz::CurrentDesktop();
    facts.settingsFile = klatkarz::SettingsFilePath();
    facts.backups = &recoveryStore;
    facts.commandLine = request.files;
    klatkarz::Program program(std::move(facts), boxes, fileDialogs, makePlayer);
    boxes.SetParent(&program.Window());
    fileDialogs.SetParent(&program.Window());
    program.Window().show();
    result = QApplication::exec();
  } catch (const std::exception& e) {
    klatkarz::ShowStandardError(boxes, e.what());
  }
  return result;
}
