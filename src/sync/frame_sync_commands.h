#pragma once

#include "commands/document_seams.h"
#include "commands/parameter_prompt.h"
#include "commands/subtitle_display.h"
#include "video/player.h"
#include "video/transport.h"

namespace klatkarz {

// The commands of the "&Obraz" menu that tie the caret line to the video frame. They run only
// while a video is open (the menu is disabled otherwise).
class FrameSyncCommands {
 public:
  FrameSyncCommands(SyncEditor& editor, Player& video, Transport& transport,
                    ParameterPrompt& prompt, SubtitleDisplay& display, SyncSettingsSource settings)
      : editor_(editor),
        video_(video),
        transport_(transport),
        prompt_(prompt),
        display_(display),
        settings_(std::move(settings)) {}

  void GoToFrame();  // "&Skok do wybranej klatki filmu", Ctrl+G
  // Insert: the current frame as start frame, less the reaction time while the video plays.
  // Neither insert touches the document's rate header.
  void SetStartFromVideo();
  // Alt+Insert and right Alt+Insert: the current frame as end frame (less the reaction time
  // while playing, when the settings say so).
  void SetEndFromVideo();
  void PlayFromCaretLine();  // Ctrl+P: play from the caret line's start frame
  void CaretToVideoFrame();  // Shift+Ctrl+L: the caret to the line of the current frame

 private:
  std::string CaretLineText(int k) const;
  int32_t LessReaction(int32_t frame, int32_t reaction) const;

  SyncEditor& editor_;
  Player& video_;
  Transport& transport_;
  ParameterPrompt& prompt_;
  SubtitleDisplay& display_;
  SyncSettingsSource settings_;
};

}  // namespace klatkarz
