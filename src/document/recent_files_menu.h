#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;

namespace klatkarz {

// "Ostatnie pliki": the subtitle files last opened or saved, newest first, at most
// kRecentFilesKept. The list lives in the settings, so it is saved with them.
class RecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  // `open` runs once the menu has closed, with the chosen path.
  RecentFilesMenu(QMenu& menu, QStringList& files, std::function<void(const QString&)> open);

  // The file to the front of the list (its absolute path); the oldest one falls off the end.
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Fill();

  QMenu& menu_;
  QStringList& files_;
  std::function<void(const QString&)> open_;
};

}  // namespace klatkarz
