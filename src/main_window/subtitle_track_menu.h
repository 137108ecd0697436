#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "video/player.h"

class QActionGroup;
class QMenu;

namespace klatkarz {

// The menu of the video's own subtitle tracks: "Brak" and one entry per track, read from the
// player each time the menu opens. The choice lasts for the program's session: a later video
// shows the same track when it has one of that number. Choosing a track calls `trackChosen`
// (the subtitle drawn on the picture gives way to it).
class SubtitleTrackMenu : public QObject {
  Q_OBJECT

 public:
  SubtitleTrackMenu(QMenu& menu, Player& player, std::function<void()> trackChosen);

  // A video was opened: the chosen track again, when it has it.
  void VideoOpened();
  std::optional<int> ChosenTrack() const { return chosen_; }

 private:
  void Fill();
  void Choose(std::optional<int> id);

  QMenu& menu_;
  Player& player_;
  std::function<void()> trackChosen_;
  std::optional<int> chosen_;
  QActionGroup* group_ = nullptr;
};

}  // namespace klatkarz
