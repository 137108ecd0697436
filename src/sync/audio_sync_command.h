#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QProgressDialog;
class QWidget;

namespace klatkarz {

namespace audio {
struct AnalysisResult;
}
class SubtitleDocument;
class MessageBoxes;

// "Dopasuj napisy do dźwięku…": the open video's audio is analysed on a worker thread behind a
// progress dialog that can cancel it (the editor stays usable meanwhile); what the alignment
// found is then offered with Tak/Nie, and Tak moves the whole text as one undo step.
class AudioSyncCommand : public QObject {
  Q_OBJECT

 public:
  struct Video {
    std::string path;
    double frameRate = 25;
  };
  // `video` gives the open video, none without one; `cacheDir` is the speech profiles' cache
  // (empty: the user's).
  AudioSyncCommand(SubtitleDocument& document, MessageBoxes& boxes, QWidget& parent,
                   std::function<std::optional<Video>()> video, std::string cacheDir = {});
  ~AudioSyncCommand() override;

  void Start();
  bool Busy() const { return worker_.joinable(); }

 signals:
  // The command has ended, whatever the outcome.
  void Finished();

 private:
  void Finish(std::shared_ptr<audio::AnalysisResult> result);
  void Apply(const audio::AnalysisResult& analysed);

  SubtitleDocument& document_;
  MessageBoxes& boxes_;
  QWidget& parent_;
  std::function<std::optional<Video>()> video_;
  std::string cacheDir_;
  Video running_;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
  QProgressDialog* progress_ = nullptr;
};

}  // namespace klatkarz
