/*
 * Moves the document's frame lines to fit the reference's timing, after asking the user. Start
 * makes sure there is a reference, reads the spans from a copy of the lines, aligns them and
 * commits the moved lines as one named step. Each earlier return leaves the text untouched.
 */
#include "reference_pane/reference_sync_command.h"

#include <cmath>
#include <string>

#include "commands/message_boxes.h"
#include "document/subtitle_document.h"
#include "reference_pane/reference_controller.h"
#include "sync/reference_alignment.h"
#include "sync/sync_frame_lines.h"

namespace klatkarz {

namespace {

constexpr const char* kCaption = "Dopasuj napisy do napisów wzorcowych";

}  // namespace

ReferenceSyncCommand::ReferenceSyncCommand(SubtitleDocument& document, MessageBoxes& boxes,
                                           ReferenceController& reference,
                                           std::function<std::optional<FrameRate>()> askTextRate)
    : document_(document),
      boxes_(boxes),
      reference_(reference),
      askTextRate_(std::move(askTextRate)) {}

void ReferenceSyncCommand::Start() {
  if (!reference_.HasReference()) {
    reference_.OpenReference();
    // OpenReference returns nothing, so a cancelled choice or a refused file shows only in there
    // still being no reference.
    if (!reference_.HasReference())
      return;
  }
  // The spans, the move and the commit all work from this one copy, so they agree on the line
  // numbers.
  const std::vector<std::string> before = document_.Lines();
  const std::optional<FrameRate> rate = askTextRate_();
  if (!rate)
    return;
  const audio::FrameLineSpans read = audio::ReadFrameLineSpans(before, *rate);
  if (read.spans.empty()) {
    boxes_.Show(kCaption, "W tekście nie ma żadnej linii z klatkami.", MessageIcon::Warning,
                MessageButtons::Ok);
    return;
  }
  audio::AlignmentOptions options;
  // Two frames' length in milliseconds: 80 at 25 frames per second.
  options.fitToleranceMs = 2 * 1000.0 / rate->ToDouble();
  const audio::AlignmentResult result =
      audio::AlignToReference(read.spans, reference_.ReferenceSpans(), options);
  // Only Matched goes on to the question; a confidence of 0.42 is shown as 42%.
  switch (result.outcome) {
    case audio::AlignmentOutcome::NoMatch:
      boxes_.Show(kCaption,
                  "Napisy nie pasują do napisów wzorcowych (pewność " +
                      std::to_string(std::lround(result.confidence * 100)) +
                      "%). Nic nie zmieniono.",
                  MessageIcon::Warning, MessageButtons::Ok);
      return;
    case audio::AlignmentOutcome::AlreadyFits:
      boxes_.Show(kCaption, "Napisy już pasują do napisów wzorcowych.", MessageIcon::Information,
                  MessageButtons::Ok);
      return;
    case audio::AlignmentOutcome::Matched:
      break;
  }
  const std::string question =
      "Znaleziono: " + audio::DescribeAlignment(result) + ".\n\nDopasować napisy?";
  // No, Cancel and closing without a Yes all end here.
  if (boxes_.Show(kCaption, question, MessageIcon::Question, MessageButtons::YesNoCancel) !=
      MessageAnswer::Yes)
    return;
  document_.BeginNamedSteps(QString::fromUtf8(kCaption));
  document_.Commit(before, audio::MoveFrameLines(before, read, result, *rate));
  document_.EndNamedSteps();
}

}  // namespace klatkarz
