/*
 * Starts the application, gives the main window its message boxes, file dialogs and player
 * factory, and runs the event loop. The boxes and dialogs are built before the window and outside
 * the try block, so a failure while the window is being built can still be shown. They get the
 * window as their parent once it exists.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "dialogs/standard_error.h"
#include "video/mpv_player.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("klatkarz"));
  QApplication::setApplicationDisplayName(QStringLiteral("Klatkarz"));

  // Qt's own dialogs and buttons speak Polish, like the rest of the program.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  // The application keeps only a pointer to the translator, so it lives here until main ends.
  QTranslator qtTranslation;
  if (qtTranslation.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslation);
  }

  klatkarz::QtMessageBoxes boxes;
  klatkarz::QtFileDialogs fileDialogs;
  int result = 0;
  try {
    QStringList arguments = QApplication::arguments();
    // The first argument is the program itself; the rest are files to open.
    arguments.removeFirst();
    // In a window of its own mpv has the keyboard; it hands the window's shortcuts back.
    const auto makePlayer = [](const QList<QKeySequence>& keys,
                               std::function<void(const QKeySequence&)> onKey) {
      auto player = std::make_unique<klatkarz::MpvPlayer>();
      player->ForwardKeys(keys);
      // The player is the connection's context too, so the connection ends with it.
      QObject::connect(player.get(), &klatkarz::MpvPlayer::ShortcutInOwnWindow, player.get(),
                       std::move(onKey));
      return std::unique_ptr<klatkarz::Player>(std::move(player));
    };
    klatkarz::MainWindow window(boxes, fileDialogs, makePlayer, arguments);
    boxes.SetParent(&window);
    fileDialogs.SetParent(&window);
    window.show();
    result = QApplication::exec();
  } catch (const std::exception& e) {
    klatkarz::ShowStandardError(boxes, e.what());
  }
  return result;
}
