#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/command_set.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/parameter_source.h"
#include "app/qt_message_boxes.h"
#include "app/video_dialog_fields.h"
#include "dialogs/form_pytanie.h"
#include "dialogs/standard_error.h"
#include "video/mpv_player.h"
#include "windows/form_informacje.h"
#include "windows/form_pomoc.h"
#include "windows/form_ustawienia.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("klatkarz"));
  QApplication::setApplicationDisplayName(QStringLiteral("Klatkarz"));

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
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // The windows in their order: the main window, the parameter dialog, about, help, settings.
    klatkarz::MpvPlayer* player = nullptr;
    const auto makePlayer = [&player] {
      auto made = std::make_unique<klatkarz::MpvPlayer>();
      player = made.get();
      return std::unique_ptr<klatkarz::Player>(std::move(made));
    };
    klatkarz::TForm1 form1(boxes, fileDialogs, timeStyle, makePlayer, arguments);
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
