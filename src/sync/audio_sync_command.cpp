/*
 * Fits the open document's subtitles to the film's sound in three stages. Start opens a progress
 * dialog and hands the film's path to a worker thread; the worker touches the dialog and the
 * document only through calls queued to this object's thread. Finish joins the worker and takes
 * the dialog down, and unless the run was cancelled Apply aligns the text, asks the user and
 * commits the moved lines. The atomic cancel_ is the signal from the interface to the running
 * analysis, and a joinable worker_ is what marks the command as busy.
 */
#include "sync/audio_sync_command.h"

#include <QProgressDialog>
#include <cctype>
#include <cmath>
#include <utility>

#include "audio/audio_analysis.h"
#include "commands/message_boxes.h"
#include "document/subtitle_document.h"
#include "model/frame_rate.h"
#include "model/rate_header.h"
#include "sync/sync_frame_lines.h"

namespace klatkarz {

namespace {

constexpr const char* kCaption = "Dopasuj napisy do dźwięku";

}  // namespace

AudioSyncCommand::AudioSyncCommand(SubtitleDocument& document, MessageBoxes& boxes, QWidget& parent,
                                   std::function<std::optional<Video>()> video,
                                   std::string cacheDir)
    : document_(document),
      boxes_(boxes),
      parent_(parent),
      video_(std::move(video)),
      cacheDir_(std::move(cacheDir)) {}

// The worker uses this object's members, so it has to end before they go. Setting cancel_ first
// asks the analysis to stop early; destroying a thread that is still joinable would end the
// program.
AudioSyncCommand::~AudioSyncCommand() {
  cancel_ = true;
  if (worker_.joinable())
    worker_.join();
}

void AudioSyncCommand::Start() {
  if (Busy())
    return;
  // Without a video, Finished is emitted before Start returns, so a listener must be connected
  // beforehand.
  const std::optional<Video> video = video_();
  if (!video) {
    boxes_.Show(kCaption, "Najpierw otwórz plik wideo.", MessageIcon::Warning, MessageButtons::Ok);
    emit Finished();
    return;
  }
  // Kept for Apply, which needs the frame rate of the film that was analysed even if another one
  // has been opened meanwhile.
  running_ = *video;
  cancel_ = false;
  progress_ = new QProgressDialog(QString::fromUtf8("Analiza dźwięku filmu…"),
                                  QString::fromUtf8("Anuluj"), 0, 100, &parent_);
  progress_->setWindowTitle(QString::fromUtf8(kCaption));
  progress_->setWindowModality(Qt::NonModal);
  progress_->setMinimumDuration(0);
  // By default the dialog resets and hides itself on reaching 100; with both switched off it stays
  // until Finish removes it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Cancelling only raises the flag: the worker still returns a result, and Finish still runs to
  // clean up.
  connect(progress_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
  progress_->show();

  worker_ = std::thread([this, path = running_.path] {
    audio::AnalysisProgress progress;
    progress.cancel = &cancel_;
    // Runs on the worker, so the update is queued to the dialog's thread. A share of 0.426 shows
    // as 43.
    progress.report = [this](double done) {
      QMetaObject::invokeMethod(
          this,
          [this, done] {
            if (progress_)
              progress_->setValue(static_cast<int>(std::lround(done * 100)));
          },
          Qt::QueuedConnection);
    };
    auto result = std::make_shared<audio::AnalysisResult>(
        audio::AnalyseAudio(audio::AudioSource{path, 0}, progress, cacheDir_));
    // Posted last, so Finish comes after the progress updates queued before it. The shared pointer
    // keeps the result alive once the worker's function has returned.
    QMetaObject::invokeMethod(
        this, [this, result] { Finish(result); }, Qt::QueuedConnection);
  });
}

// The join also makes Busy() false again, and it comes before Apply shows its messages.
void AudioSyncCommand::Finish(std::shared_ptr<audio::AnalysisResult> result) {
  if (worker_.joinable())
    worker_.join();
  // The dialog closed by its window's button counts as Cancel too.
  const bool cancelled = cancel_ || (progress_ && progress_->wasCanceled()) ||
                         result->status == audio::AnalysisStatus::Cancelled;
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  if (!cancelled)
    Apply(*result);
  emit Finished();
}

void AudioSyncCommand::Apply(const audio::AnalysisResult& analysed) {
  if (analysed.status != audio::AnalysisStatus::Ok || !analysed.analysis) {
    boxes_.Show(kCaption,
                analysed.message.empty() ? "Nie można odczytać dźwięku filmu." : analysed.message,
                MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  // The analysis could not be kept (a full disk, a refused cache folder): the next sync of this
  // film reads it again.
  if (!analysed.notice.empty())
    boxes_.Show(kCaption, analysed.notice, MessageIcon::Warning, MessageButtons::Ok);
  const std::optional<FrameRate> videoRate = FrameRate::Nearest(running_.frameRate);
  if (!videoRate)
    return;
  // Read only now, so edits made while the analysis ran are part of the text being aligned.
  const std::vector<std::string> before = document_.Lines();
  // The frames count at the text's rate line, or at the video's rate without one.
  std::optional<FrameRate> textRate;
  if (!before.empty())
    textRate = ReadRateHeader(before.front());
  const audio::FrameLineSpans read =
      audio::ReadFrameLineSpans(before, textRate.value_or(*videoRate));
  if (read.spans.empty()) {
    boxes_.Show(kCaption, "W tekście nie ma żadnej linii z klatkami.", MessageIcon::Warning,
                MessageButtons::Ok);
    return;
  }
  audio::AlignmentOptions options;
  // Two frames in milliseconds: 80 at 25 frames per second, 40 at 50.
  options.fitToleranceMs = 2 * 1000.0 / running_.frameRate;
  const audio::AudioAnalysis& analysis = *analysed.analysis;
  const audio::AlignmentResult result = audio::AlignSubtitles(
      read.spans, audio::SpeechTrack{analysis.speech.speech, audio::SpeechProfile::kStepMs},
      options);
  // Starts with its own line break, so it can be appended to each outcome's message and adds
  // nothing when the analysis is complete.
  const std::string partial = analysis.partial ? "\n" + analysis.warning : std::string();
  switch (result.outcome) {
    case audio::AlignmentOutcome::NoMatch: {
      std::string text = audio::DescribeRefusal(result, read.spans.size());
      // The cast matters because toupper is undefined for negative values, which bytes of
      // non-ASCII letters can be where char is signed.
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      const std::string advice = audio::RefusalAdvice(result);
      boxes_.Show(kCaption,
                  text + ". Nic nie zmieniono." + partial + (advice.empty() ? "" : "\n\n" + advice),
                  MessageIcon::Warning, MessageButtons::Ok);
      return;
    }
    case audio::AlignmentOutcome::AlreadyFits:
      boxes_.Show(kCaption, "Napisy już pasują do filmu." + partial, MessageIcon::Information,
                  MessageButtons::Ok);
      return;
    case audio::AlignmentOutcome::Matched:
      break;
  }
  const std::string question =
      "Znaleziono: " + audio::DescribeAlignment(result) + "." + partial + "\n\nDopasować napisy?";
  if (boxes_.Show(kCaption, question, MessageIcon::Question, MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return;
  // The answer comes after the command has returned: the step is named here.
  document_.BeginNamedSteps(QString::fromUtf8(kCaption));
  // Frames were read at the text's own rate, but the moved lines are given the video's rate.
  document_.Commit(before, audio::MoveFrameLines(before, read, result, *videoRate));
  document_.EndNamedSteps();
}

}  // namespace klatkarz
