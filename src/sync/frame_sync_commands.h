#pragma once

#include "overlay/overlay_display.h"
#include "sync/sync_interfaces.h"
#include "video/player.h"

namespace klatkarz {

// The commands of the "&Obraz" menu that tie the caret line to the video frame. They run only
// while a video is open (the menu is disabled otherwise).
class FrameSyncCommands {
 public:
  FrameSyncCommands(SyncEditor& editor, Player& video, TransportButtons& transport,
                    ParameterFields& dialog, OverlayDisplay& overlay, SyncSettingsSource settings)
      : editor_(editor),
        video_(video),
        transport_(transport),
        dialog_(dialog),
        overlay_(overlay),
        settings_(std::move(settings)) {}

  void Przewidowybranejklatki1Click();  // "&Skok do wybranej klatki filmu", Ctrl+G
  void Wstawklatkfilmudolinii1Click();  // "Wstaw klatkę filmu do linii (jako klatkę &począrkową)"
  // "Wstaw klatkę filmu do linii (jako klatkę &końcową)" and the hidden "Wstaw klatkę, (inny
  // skrót)"
  void Wstawjakokocowklatkfilmudoliniijako1Click();
  void Skokdoklatkizaktualnejlinii1Click();    // "&Odtwarzaj film od klatki z aktualnej linii"
  void Skokdoliniizaktualnklatkfilmu1Click();  // "Skok do &linii z aktualną klatką filmu"

 private:
  std::string CaretLineText(int k) const;

  SyncEditor& editor_;
  Player& video_;
  TransportButtons& transport_;
  ParameterFields& dialog_;
  OverlayDisplay& overlay_;
  SyncSettingsSource settings_;
};

}  // namespace klatkarz
