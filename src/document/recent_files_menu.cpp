#include "document/recent_files_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "settings/settings.h"

namespace klatkarz {

RecentFilesMenu::RecentFilesMenu(QMenu& menu, QStringList& files,
                                 std::function<void(const QString&)> open)
    : QObject(&menu), menu_(menu), files_(files), open_(std::move(open)) {
  // The list is read from the settings after the window is built: filled when it opens.
  connect(&menu_, &QMenu::aboutToShow, this, [this] { Fill(); });
  Fill();
}

void RecentFilesMenu::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  files_.removeAll(absolute);
  files_.prepend(absolute);
  while (files_.size() > kRecentFilesKept)
    files_.removeLast();
  Fill();
}

void RecentFilesMenu::Remove(const QString& path) {
  files_.removeAll(path);
  Fill();
}

void RecentFilesMenu::Fill() {
  menu_.clear();
  if (files_.isEmpty()) {
    menu_.addAction(QStringLiteral("(brak)"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < files_.size(); ++i) {
    const QString path = files_[i];
    // "&&" shows a '&' of the name instead of making it the access key.
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(u'&', QStringLiteral("&&"));
    QAction* action = menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    action->setObjectName(QStringLiteral("OstatniPlik%1").arg(i + 1));
    // Opening changes the list, and so this menu: not while its entry is still being handled.
    connect(action, &QAction::triggered, this, [this, path] {
      QMetaObject::invokeMethod(
          this, [this, path] { open_(path); }, Qt::QueuedConnection);
    });
  }
}

}  // namespace klatkarz
