/*
 * Keeps a menu of exclusive entries in step with the player's tracks and remembers the chosen
 * number across videos. Fill() rebuilds the entries from the player, while Choose() stores a
 * choice and passes it on. VideoOpened() reapplies that choice and refills the menu.
 */
#include "main_window/subtitle_track_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <algorithm>

namespace klatkarz {

SubtitleTrackMenu::SubtitleTrackMenu(QMenu& menu, Player& player, std::function<void()> trackChosen)
    : QObject(&menu), menu_(menu), player_(player), trackChosen_(std::move(trackChosen)) {
  connect(&menu_, &QMenu::aboutToShow, this, [this] { Fill(); });
  Fill();
}

void SubtitleTrackMenu::VideoOpened() {
  const std::vector<SubtitleTrack> tracks = player_.SubtitleTracks();
  const bool has = chosen_ && std::any_of(tracks.begin(), tracks.end(),
                                          [this](const auto& t) { return t.id == *chosen_; });
  // chosen_ stays as it is when this video lacks the track, so a later one can still match: with 3
  // chosen and tracks 1 and 2, the player gets no track but 3 is remembered.
  player_.ShowSubtitleTrack(has ? chosen_ : std::nullopt);
  Fill();
}

void SubtitleTrackMenu::Fill() {
  menu_.clear();
  // clear() removes the actions but not the group, a child of the menu, which would otherwise pile
  // up with each refill.
  delete group_;
  auto* group = group_ = new QActionGroup(&menu_);
  group->setExclusive(true);
  const std::vector<SubtitleTrack> tracks = player_.SubtitleTracks();
  const bool shown = chosen_ && std::any_of(tracks.begin(), tracks.end(),
                                            [this](const auto& t) { return t.id == *chosen_; });
  QAction* none = menu_.addAction(QStringLiteral("&Brak"));
  none->setObjectName("NapisyzplikufilmuBrak");
  none->setCheckable(true);
  none->setChecked(!shown);
  group->addAction(none);
  // triggered, unlike toggled, is not emitted by setChecked(), so refilling the menu makes no
  // choice.
  connect(none, &QAction::triggered, this, [this] { Choose(std::nullopt); });
  for (const SubtitleTrack& track : tracks) {
    QString caption = QStringLiteral("Ścieżka &%1").arg(track.id);
    if (!track.title.empty())
      caption += QStringLiteral(": ") + QString::fromStdString(track.title);
    QAction* action = menu_.addAction(caption);
    action->setObjectName(QStringLiteral("NapisyzplikufilmuSciezka%1").arg(track.id));
    action->setCheckable(true);
    action->setChecked(shown && track.id == *chosen_);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, id = track.id] { Choose(id); });
  }
}

void SubtitleTrackMenu::Choose(std::optional<int> id) {
  chosen_ = id;
  player_.ShowSubtitleTrack(id);
  if (id && trackChosen_)
    trackChosen_();
}

}  // namespace klatkarz
