/*
 * Measures how far the film runs from the subtitles and corrects the text from two such
 * measurements. Each measurement pairs the start frame of the caret's line with the film's current
 * position. One pair gives a plain shift to offer; two pairs, once both are taken and in order,
 * let ApplyGeometric run over a range of lines.
 */
#include "sync/delay_commands.h"

#include <string>

#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

// Returns false and leaves `frame` untouched when the caret is on no line, an empty one or one
// without frames.
bool DelayCommands::CaretTextFrame(int32_t& frame) const {
  const int k = editor_.CaretLine();
  if (k < 0 || k >= editor_.Count())
    return false;
  const std::string t = editor_.Get(k);
  if (t.empty() || !IsFrameLine(t))
    return false;
  const SyncSettings settings = settings_();
  frame = ReadInteger(GetStartFrame(t));
  // Takes the user's reaction time off: start frame 1000 with a ReactionSpeed of 10 gives 990.
  if (settings.ReactionForDelayCheckToo)
    frame = WrapSub(frame, settings.ReactionSpeed);
  return true;
}

void DelayCommands::MeasureLineDelay() {
  int32_t textFrame;
  if (!CaretTextFrame(textFrame))
    return;
  // Positive when the film is past the line's frame: position 1250 against 1200 gives 50.
  const int32_t d = WrapSub(video_.Position(), textFrame);
  prompt_.OfferShift(d);
  boxes_.Show("Opóźnienie filmu",
              "Opóźnienie filmu względem aktualnej linii wynosi:\n\n" + std::to_string(d) +
                  "\n\nUżyj \"Tekst -> Dodaj/odejmij klatki\" do zniwelowania opóźnienia.",
              MessageIcon::None, MessageButtons::Ok);
}

void DelayCommands::MeasureFirst() {
  int32_t textFrame;
  if (!CaretTextFrame(textFrame))
    return;
  // Reached only with a usable line, so a failed attempt keeps the earlier measurement; a repeated
  // one replaces it.
  firstTaken_ = true;
  measured_.firstTextFrame = textFrame;
  measured_.firstVideoFrame = video_.Position();
  if (report_)
    report_(MeasurementsText("   "));
}

void DelayCommands::MeasureSecond() {
  int32_t textFrame;
  if (!CaretTextFrame(textFrame))
    return;
  secondTaken_ = true;
  measured_.secondTextFrame = textFrame;
  measured_.secondVideoFrame = video_.Position();
  if (report_)
    report_(MeasurementsText("   "));
}

// The separator appears only between two points, and the text is empty when nothing has been
// measured.
std::string DelayCommands::MeasurementsText(const char* separator) const {
  const auto point = [](int number, int32_t text, int32_t video) {
    return "Pomiar " + std::to_string(number) + ": klatka tekstu " + std::to_string(text) +
           ", klatka filmu " + std::to_string(video);
  };
  std::string out;
  if (firstTaken_)
    out = point(1, measured_.firstTextFrame, measured_.firstVideoFrame);
  if (secondTaken_) {
    if (!out.empty())
      out += separator;
    out += point(2, measured_.secondTextFrame, measured_.secondVideoFrame);
  }
  return out;
}

bool DelayCommands::CorrectionReady() const {
  return firstTaken_ && secondTaken_ && MeasurementsInOrder(measured_);
}

void DelayCommands::ApplyGeometric() {
  // The entry is disabled without two measurements in order; the mapping is undefined then.
  if (!CorrectionReady())
    return;
  if (boxes_.Show("Pytanie", MeasurementsText("\n") + "\n\nPrzesunąć napisy w sposób geometryczny?",
                  MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  // Captured by value, so the operation uses the figures shown in the question.
  const DelayMeasurements m = measured_;
  runner_.RunRangeOperation(
      [this, m](LineList& lines, LineRange range, TextEncoding encoding) {
        ApplyGeometricShift(lines, boxes_, m, range, encoding);
      },
      true);
}

// Clearing the flags is enough, since the stored frames are read only behind them.
void DelayCommands::ForgetMeasurements() {
  firstTaken_ = false;
  secondTaken_ = false;
  if (report_)
    report_({});
}

}  // namespace klatkarz
