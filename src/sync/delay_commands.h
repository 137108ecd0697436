#pragma once

#include "commands/geometric.h"
#include "commands/message_boxes.h"
#include "sync/sync_interfaces.h"
#include "video/player.h"

namespace klatkarz {

// Delay measurement against the open video: one measurement gives a constant delay for the frame
// shift, two give the linear ("geometric") correction. The measurements belong to one video.
class DelayCommands {
 public:
  // `enableGeometry` enables or disables the menu entry GeometryczneOp.
  DelayCommands(SyncEditor& editor, Player& video, MessageBoxes& boxes, ParameterFields& dialog,
                TextCommandFrame& frame, std::function<void(bool)> enableGeometry,
                SyncSettingsSource settings)
      : editor_(editor),
        video_(video),
        boxes_(boxes),
        dialog_(dialog),
        frame_(frame),
        enableGeometry_(std::move(enableGeometry)),
        settings_(std::move(settings)) {}

  // "Zmierz opóź&nienie linii tekstu względem klatki filmu", Ctrl+/
  void Opnieniefilmuwzgl1Click() { MeasureLineDelay(); }
  void MeasureLineDelay();
  void Zbadajpoczatkoweopnienietekstu1Click();  // "Zmierz początkowe opóźnienie napisów"
  void Zbadajkocoweopnienietekstu1Click();      // "Zmierz końcowe opóźnienie napisów"
  // "Geometryczne przesunięcie napisów na podstawie opóźnień", Shift+Ctrl+1
  void GeometryczneOpClick();

  // A video was opened or closed: both measurements are forgotten and GeometryczneOp disabled.
  void ForgetMeasurements();

  bool FirstMeasureTaken = false;
  bool SecondMeasureTaken = false;
  DelayMeasurements Measurements;

 private:
  // The caret line's start frame, less the reaction time if the settings say so; false when the
  // caret line is empty or not a frame line.
  bool CaretTextFrame(int32_t& frame) const;
  bool CorrectionReady() const;
  void UpdateGeometryEntry();

  SyncEditor& editor_;
  Player& video_;
  MessageBoxes& boxes_;
  ParameterFields& dialog_;
  TextCommandFrame& frame_;
  std::function<void(bool)> enableGeometry_;
  SyncSettingsSource settings_;
};

}  // namespace klatkarz
