#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "audio/waveform_summary.h"

class QTimer;

namespace klatkarz {

// The waveform of the open video's audio, read in the background: the span in view first (by
// seeking, a moment's work), the whole file after it (from the cache when it has it), filling as
// it goes. Nothing here blocks the window; closing the video cancels the work.
class WaveformLoader : public QObject {
  Q_OBJECT

 public:
  enum class State { Idle, Working, Ready, NoAudio, Failed };

  explicit WaveformLoader(QObject* parent = nullptr);
  // Cancels the work and waits for the threads, which stop at once when cancelled.
  ~WaveformLoader() override;

  // Starts on the first audio track of `path`, with the span of `spanSeconds` from `spanStart` in
  // view. `cacheDir` empty: the user's cache folder.
  void Start(const std::string& path, double spanStart, double spanSeconds,
             const std::string& cacheDir = {});
  void Stop();
  // The view moved to a span not known yet: read it first, ahead of the whole file.
  void WantSpan(double spanStart, double spanSeconds);

  State CurrentState() const;
  // How much of the whole file is read, 0..1.
  double Progress() const;
  // The peaks of the columns over what is known: the whole file's summary where it has them, the
  // span's elsewhere.
  void PeaksForColumns(double startSeconds, double secondsPerColumn, int columns,
                       std::vector<audio::Peak>& out, std::vector<bool>& known) const;
  // The share of each column heard as speech, 0..1, once the whole file is read (the same speech
  // the sync to the audio lines subtitles up with); empty before.
  void SpeechForColumns(double startSeconds, double secondsPerColumn, int columns,
                        std::vector<float>& out) const;

 signals:
  // More of the waveform is known, or the state changed.
  void changed();

 private:
  struct Work;
  void Poll();

  std::shared_ptr<Work> work_;
  QTimer* poll_ = nullptr;
  unsigned seen_ = 0;
  mutable std::vector<audio::Peak> spanPeaks_;
  mutable std::vector<bool> spanKnown_;
};

}  // namespace klatkarz
