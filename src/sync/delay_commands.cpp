#include "sync/delay_commands.h"

#include <string>

#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

bool DelayCommands::CaretTextFrame(int32_t& frame) const {
  const int k = editor_.CaretLine();
  if (k < 0 || k >= editor_.Count())
    return false;
  const std::string t = editor_.Get(k);
  if (t.empty() || !IsFrameLine(t))
    return false;
  const SyncSettings settings = settings_();
  frame = ReadInteger(GetStartFrame(t));
  if (settings.ReactionForDelayCheckToo)
    frame = WrapSub(frame, settings.ReactionSpeed);
  return true;
}

void DelayCommands::MeasureLineDelay() {
  int32_t textFrame;
  if (!CaretTextFrame(textFrame))
    return;
  const int32_t d = WrapSub(video_.Position(), textFrame);
  prompt_.OfferShift(d);
  boxes_.Show("Opóźnienie filmu",
              "Opóźnienie filmu względem aktualnej linii wynosi:\n\n" + std::to_string(d) +
                  "\n\nUżyj \"Edycja -> Dodaj/Odejmij klatki\" do zniwelowania opóźnienia.",
              MessageIcon::None, MessageButtons::Ok);
}

void DelayCommands::MeasureFirst() {
  int32_t textFrame;
  if (!CaretTextFrame(textFrame))
    return;
  firstTaken_ = true;
  measured_.firstTextFrame = textFrame;
  measured_.firstVideoFrame = video_.Position();
  UpdateGeometryEntry();
}

void DelayCommands::MeasureSecond() {
  int32_t textFrame;
  if (!CaretTextFrame(textFrame))
    return;
  secondTaken_ = true;
  measured_.secondTextFrame = textFrame;
  measured_.secondVideoFrame = video_.Position();
  UpdateGeometryEntry();
}

bool DelayCommands::CorrectionReady() const {
  return firstTaken_ && secondTaken_ && MeasurementsInOrder(measured_);
}

void DelayCommands::UpdateGeometryEntry() {
  enableGeometry_(CorrectionReady());
}

void DelayCommands::ApplyGeometric() {
  // The entry is disabled without two measurements in order; the mapping is undefined then.
  if (!CorrectionReady())
    return;
  if (boxes_.Show("Pytanie", "Przesunąć napisy w sposób geometryczny?", MessageIcon::Question,
                  MessageButtons::YesNoCancel) != MessageAnswer::Yes)
    return;
  const DelayMeasurements m = measured_;
  runner_.RunRangeOperation(
      [this, m](LineList& lines, LineRange range) { ApplyGeometricShift(lines, boxes_, m, range); },
      true);
}

void DelayCommands::ForgetMeasurements() {
  firstTaken_ = false;
  secondTaken_ = false;
  enableGeometry_(false);
}

}  // namespace klatkarz
