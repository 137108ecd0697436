#pragma once

#include "commands/document_seams.h"
#include "commands/geometric.h"
#include "commands/message_boxes.h"
#include "commands/parameter_prompt.h"
#include "video/player.h"

namespace klatkarz {

// Delay measurement against the open video: one measurement gives a constant delay for the frame
// shift, two give the linear ("geometric") correction. The measurements belong to one video.
class DelayCommands {
 public:
  DelayCommands(SyncEditor& editor, Player& video, MessageBoxes& boxes, ParameterPrompt& prompt,
                RangeRunner& runner, SyncSettingsSource settings)
      : editor_(editor),
        video_(video),
        boxes_(boxes),
        prompt_(prompt),
        runner_(runner),
        settings_(std::move(settings)) {}

  // Ctrl+/: shows the delay of the caret line and offers it as the next frame shift.
  void MeasureLineDelay();
  // Ctrl+1 and Ctrl+2: the two points of the geometric correction.
  void MeasureFirst();
  void MeasureSecond();
  // Shift+Ctrl+1: the correction through both points, over the selected lines.
  void ApplyGeometric();

  // A video was opened or closed: both measurements are forgotten and the correction disabled.
  void ForgetMeasurements();

  // Where Ctrl+1 and Ctrl+2 say what they measured (the window's title strip); an empty text
  // when the measurements are forgotten.
  void SetMeasurementReport(std::function<void(const std::string&)> report) {
    report_ = std::move(report);
  }

  bool FirstTaken() const { return firstTaken_; }
  bool SecondTaken() const { return secondTaken_; }
  const DelayMeasurements& Measured() const { return measured_; }
  // Both measurements taken, in order: the geometric correction can run.
  bool CorrectionReady() const;

 private:
  // The caret line's start frame, less the reaction time if the settings say so; false when the
  // caret line is empty or not a frame line.
  bool CaretTextFrame(int32_t& frame) const;
  // "Pomiar 1: klatka tekstu 100, klatka filmu 110", and the same for the second when taken.
  std::string MeasurementsText(const char* separator) const;

  SyncEditor& editor_;
  Player& video_;
  MessageBoxes& boxes_;
  ParameterPrompt& prompt_;
  RangeRunner& runner_;
  SyncSettingsSource settings_;
  std::function<void(const std::string&)> report_;
  bool firstTaken_ = false;
  bool secondTaken_ = false;
  DelayMeasurements measured_;
};

}  // namespace klatkarz
