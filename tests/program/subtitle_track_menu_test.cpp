// Obraz › "Napisy z pliku filmu": the video's own subtitle tracks, none shown unless chosen.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "main_window_fixture.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

class SubtitleTrackMenuTest : public testing::MainWindowTest {
 protected:
  void OpenVideo(const QString& name, std::vector<SubtitleTrack> tracks) {
    player->AddVideo(Path(name).toStdString(), {1500, 60000, 320, 240, std::move(tracks)});
    dialogs.videoAnswers.push_back(Path(name));
    Commands().Run("Otwrzplikwideo1");
    ASSERT_TRUE(Form().Video().VideoOpen());
  }
  QMenu& TrackMenu() {
    QMenu* menu = Commands().Menu("Napisyzplikufilmu1");
    EXPECT_NE(menu, nullptr);
    emit menu->aboutToShow();
    return *menu;
  }
  // The entries as shown, a checked one marked with "*".
  QStringList Entries() {
    QStringList out;
    for (QAction* a : TrackMenu().actions())
      out << (a->isChecked() ? "*" : "") + a->text();
    return out;
  }
  void Choose(const QString& text) {
    for (QAction* a : TrackMenu().actions()) {
      if (a->text() == text) {
        a->trigger();
        return;
      }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
  }
};

TEST_F(SubtitleTrackMenuTest, NoTrackIsShownUntilOneIsChosenAndTheChoiceLastsTheSession) {
  // "Napisy na obrazie" on.
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  IniFile ini(SettingsFilePath());
  ini.WriteInteger("Settings", "SubtitlesOnPicture", 1);
  ASSERT_TRUE(ini.Save());
  ShownForm();
  ASSERT_TRUE(Form().CurrentSettings().SubtitlesOnPicture);
  OpenVideo("film.mkv", {{2, "Polski (pol)"}, {3, ""}});
  EXPECT_EQ(Entries(), (QStringList{"*&Brak", "Ścieżka &2: Polski (pol)", "Ścieżka &3"}));
  EXPECT_EQ(player->ShownSubtitleTrack(), std::nullopt);

  // Choosing a track takes the editor's subtitle off the picture.
  Choose("Ścieżka &2: Polski (pol)");
  EXPECT_EQ(player->ShownSubtitleTrack(), 2);
  EXPECT_FALSE(Form().CurrentSettings().SubtitlesOnPicture);
  EXPECT_EQ(Entries(), (QStringList{"&Brak", "*Ścieżka &2: Polski (pol)", "Ścieżka &3"}));

  // Another video with that track shows it again; one without it shows none.
  OpenVideo("inny.mkv", {{2, "Angielski"}});
  EXPECT_EQ(player->ShownSubtitleTrack(), 2);
  OpenVideo("bez.mkv", {});
  EXPECT_EQ(player->ShownSubtitleTrack(), std::nullopt);
  EXPECT_EQ(Entries(), QStringList{"*&Brak"});

  OpenVideo("film.mkv", {{2, "Polski (pol)"}, {3, ""}});
  Choose("&Brak");
  EXPECT_EQ(player->ShownSubtitleTrack(), std::nullopt);
}

}  // namespace
}  // namespace klatkarz
