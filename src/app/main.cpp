#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/command_set.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/parameter_source.h"
#include "app/platform_choice.h"
#include "app/qt_message_boxes.h"
#include "app/video_dialog_fields.h"
#include "dialogs/form_pytanie.h"
#include "dialogs/standard_error.h"
#include "video/mpv_player.h"
#include "windows/form_informacje.h"
#include "windows/form_pomoc.h"
#include "windows/form_ustawienia.h"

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
  klatkarz::TimeStyle timeStyle;
  int result = 0;
  try {
    // The windows in their order: the main window, the parameter dialog, about, help, settings.
    klatkarz::MpvPlayer* player = nullptr;
    const auto makePlayer = [&player] {
      auto made = std::make_unique<klatkarz::MpvPlayer>();
      player = made.get();
      return std::unique_ptr<klatkarz::Player>(std::move(made));
    };
    klatkarz::TForm1 form1(boxes, fileDialogs, timeStyle, makePlayer, request.files);
    // In a window of its own mpv has the keyboard; it hands the menu shortcuts back.
    klatkarz::CommandSet& commands = form1.Commands();
    QList<QKeySequence> keys;
    for (const auto& [name, key] : commands.Shortcuts())
      keys << key;
    player->ForwardKeys(keys);
    QObject::connect(player, &klatkarz::MpvPlayer::ShortcutInOwnWindow, &form1,
                     [&commands](const QKeySequence& keys) { commands.RunShortcut(keys); });
    boxes.SetParent(&form1);
    fileDialogs.SetParent(&form1);
    klatkarz::TFormPytanie formPytanie(boxes, timeStyle, &form1);
    klatkarz::FormPytanieParameters parameters(formPytanie);
    klatkarz::FormPytanieVideoFields videoFields(formPytanie);
    form1.AttachParameterDialog(parameters, videoFields);
    klatkarz::TFormInformacje formInformacje(&form1);
    klatkarz::TFormPomoc formPomoc(&form1);
    klatkarz::TFormUstawienia formUstawienia(boxes, &form1);
    form1.AttachWindows(formInformacje, formPomoc, formUstawienia);
    form1.show();
    result = QApplication::exec();
  } catch (const std::exception& e) {
    klatkarz::ShowStandardError(boxes, e.what());
  }
  return result;
}
