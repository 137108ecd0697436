/*
 * Reads a video's audio on two background threads and hands the window what is known so far. One
 * thread analyses the whole file while the other reads just the span last asked for, so the view
 * has something to draw early. Both write into one shared Work, through atomics or under its
 * mutex, and never touch the widgets. A timer on the window's side compares a version counter and
 * emits changed, after which the owner asks for peaks and speech again. Start ends any earlier
 * work first, and Stop joins both threads before the Work goes.
 */
#include "timeline/waveform_loader.h"

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

#include "audio/audio_analysis.h"

namespace klatkarz {

// The threads hold a plain pointer to this, so it may be freed only after both are joined.
struct WaveformLoader::Work {
  audio::AudioSource source;
  std::string cacheDir;
  audio::LiveWaveform live;
  std::atomic<bool> cancel{false};
  std::atomic<double> progress{0};
  std::atomic<int> state{static_cast<int>(State::Working)};
  // Moves on whenever something new can be drawn.
  std::atomic<unsigned> version{0};

  std::mutex spanMutex;
  std::vector<audio::WaveformSummary> spans;  // read by the window under spanMutex
  // A single slot, not a queue: a newer request replaces one not yet taken, so a fast scroll reads
  // only where it ends.
  std::optional<std::pair<double, double>> wantedSpan;
  bool spanRunning = false;

  std::thread analysis;
  std::thread spanReader;
  // The speech steps, set once before the state turns Ready and read only after that.
  std::vector<uint8_t> speech;

  void ReadSpans() {
    for (;;) {
      std::pair<double, double> span;
      {
        std::lock_guard lock(spanMutex);
        // Tested and cleared under one lock, so WantSpan either leaves its request to this loop or
        // finds spanRunning false and starts a new thread.
        if (!wantedSpan || cancel) {
          spanRunning = false;
          return;
        }
        span = *wantedSpan;
        wantedSpan.reset();
      }
      // Read without the lock, so painting and new requests do not wait for the file.
      std::optional<audio::WaveformSummary> summary =
          audio::SummariseSpan(source, span.first, span.second);
      if (summary) {
        std::lock_guard lock(spanMutex);
        // A few spans at most: the view moves to new ground only so often before the whole
        // file is read, and the oldest one is the least likely to be in view.
        if (spans.size() >= 4)
          spans.erase(spans.begin());
        spans.push_back(std::move(*summary));
        ++version;
      }
    }
  }

  void Analyse() {
    audio::AnalysisProgress progressReport;
    progressReport.cancel = &cancel;
    progressReport.live = &live;
    progressReport.report = [this](double fraction) {
      progress = fraction;
      ++version;
    };
    const audio::AnalysisResult result = audio::AnalyseAudio(source, progressReport, cacheDir);
    if (result.status == audio::AnalysisStatus::Ok && result.analysis) {
      // The waveform and the speech must be in place before the state turns Ready, since readers
      // take Ready as leave to use them without a lock.
      live.Replace(result.analysis->waveform);
      speech = result.analysis->speech.speech;
      progress = 1;
      state = static_cast<int>(State::Ready);
    } else if (result.status == audio::AnalysisStatus::NoAudio) {
      state = static_cast<int>(State::NoAudio);
    } else {
      // Cancelled work lands here too, as does an Ok result without an analysis.
      state = static_cast<int>(State::Failed);
    }
    ++version;
  }
};

WaveformLoader::WaveformLoader(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
  poll_->setInterval(100);
  connect(poll_, &QTimer::timeout, this, &WaveformLoader::Poll);
}

WaveformLoader::~WaveformLoader() {
  Stop();
}

void WaveformLoader::Start(const std::string& path, double spanStart, double spanSeconds,
                           const std::string& cacheDir) {
  Stop();
  work_ = std::make_shared<Work>();
  work_->source = audio::AudioSource{path, 0};
  work_->cacheDir = cacheDir;
  // Asked for before the analysis thread starts, so the span in view gets a head start.
  WantSpan(spanStart, spanSeconds);
  Work* work = work_.get();
  work_->analysis = std::thread([work] { work->Analyse(); });
  seen_ = 0;
  poll_->start();
  emit changed();
}

void WaveformLoader::Stop() {
  poll_->stop();
  if (!work_)
    return;
  // Must come before the joins, or they would wait for the whole file to be read.
  work_->cancel = true;
  if (work_->analysis.joinable())
    work_->analysis.join();
  if (work_->spanReader.joinable())
    work_->spanReader.join();
  work_.reset();
  emit changed();
}

void WaveformLoader::WantSpan(double spanStart, double spanSeconds) {
  // Once the state has left Working, no more spans are read.
  if (!work_ || work_->state != static_cast<int>(State::Working) || spanSeconds <= 0)
    return;
  Work* work = work_.get();
  std::lock_guard lock(work->spanMutex);
  work->wantedSpan = std::make_pair(spanStart, spanSeconds);
  if (work->spanRunning)
    return;
  work->spanRunning = true;
  // A std::thread that is still joinable must be joined before it is assigned to, or the program
  // terminates. Joining under the lock cannot deadlock: the old thread needs it no more.
  if (work->spanReader.joinable())
    work->spanReader.join();  // done already: it cleared spanRunning on its way out
  work->spanReader = std::thread([work] { work->ReadSpans(); });
}

WaveformLoader::State WaveformLoader::CurrentState() const {
  return work_ ? static_cast<State>(work_->state.load()) : State::Idle;
}

double WaveformLoader::Progress() const {
  return work_ ? work_->progress.load() : 0;
}

void WaveformLoader::PeaksForColumns(double startSeconds, double secondsPerColumn, int columns,
                                     std::vector<audio::Peak>& out,
                                     std::vector<bool>& known) const {
  out.assign(static_cast<std::size_t>(std::max(columns, 0)), audio::Peak{});
  known.assign(out.size(), false);
  if (!work_ || columns <= 0)
    return;
  work_->live.PeaksForColumns(startSeconds, secondsPerColumn, columns, out, &known);
  // The whole file's summary has replaced the live one by now, so the spans have nothing to add.
  // After a failure they still fill the gaps.
  if (work_->state == static_cast<int>(State::Ready))
    return;
  std::lock_guard lock(work_->spanMutex);
  for (const audio::WaveformSummary& span : work_->spans) {
    span.PeaksForColumns(startSeconds, secondsPerColumn, columns, spanPeaks_, &spanKnown_);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Fills gaps only: the live waveform wins over a span, and an older span over a newer one.
      if (!known[i] && spanKnown_[i]) {
        out[i] = spanPeaks_[i];
        known[i] = true;
      }
    }
  }
}

void WaveformLoader::SpeechForColumns(double startSeconds, double secondsPerColumn, int columns,
                                      std::vector<float>& out) const {
  out.clear();
  if (!work_ || columns <= 0 || secondsPerColumn <= 0 ||
      work_->state != static_cast<int>(State::Ready) || work_->speech.empty())
    return;
  const std::vector<uint8_t>& speech = work_->speech;
  const double stepsPerSecond = 1000.0 / audio::SpeechProfile::kStepMs;
  const auto steps = static_cast<int64_t>(speech.size());
  out.assign(static_cast<std::size_t>(columns), 0.0f);
  for (int x = 0; x < columns; ++x) {
    const double from = (startSeconds + x * secondsPerColumn) * stepsPerSecond;
    const double to = from + secondsPerColumn * stepsPerSecond;
    // Steps a to b, b excluded, are those the column touches: from 7.2 to 9.1 gives 7, 8 and 9.
    // Neighbouring columns may share a step.
    const int64_t a = std::clamp<int64_t>(static_cast<int64_t>(std::floor(from)), 0, steps);
    const int64_t b = std::clamp<int64_t>(
        std::max(static_cast<int64_t>(std::ceil(to)), static_cast<int64_t>(std::floor(from)) + 1),
        0, steps);
    // The column lies wholly before the start or past the end, and keeps its 0.
    if (b <= a)
      continue;
    int64_t heard = 0;
    for (int64_t i = a; i < b; ++i)
      heard += speech[static_cast<std::size_t>(i)];
    out[static_cast<std::size_t>(x)] = static_cast<float>(heard) / static_cast<float>(b - a);
  }
}

void WaveformLoader::Poll() {
  if (!work_)
    return;
  // Read once, so that work ending halfway through this call leaves the timer running for one more
  // tick, which then reports the end.
  const bool done = work_->state != static_cast<int>(State::Working);
  const unsigned version = work_->version;
  if (version != seen_ || done) {
    seen_ = version;
    emit changed();
  }
  if (done)
    poll_->stop();
}

}  // namespace klatkarz
