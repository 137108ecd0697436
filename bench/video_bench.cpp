// The mpv player on a generated 25 fps 320×240 video (H.264, B-frames, a key frame every 50
// frames), without picture or sound: how long a frame-exact seek takes until mpv has the frame,
// and what one poll of the position costs (the timers read it ten times a second).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>
#include <stdexcept>

#include "test_videos.h"
#include "video/mpv_player.h"

namespace {

using namespace klatkarz;

class Fixture {
 public:
  Fixture() {
    const QString path = videos_.Make({"film25.mp4", "25", 10});
    if (path.isEmpty()) {
      throw std::runtime_error(videos_.error().toStdString());
    }
    player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{true, true});
    player_->SetFileName(path.toStdString());
    player_->Open();
    player_->SetTimeFormat(TimeUnit::Frames);
  }
  MpvPlayer& player() { return *player_; }

 private:
  testing::TestVideos videos_;
  std::unique_ptr<MpvPlayer> player_;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Targets all over the video, most of them far from a key frame.
void BM_SeekToFrame(benchmark::State& state) {
  MpvPlayer& player = Shared().player();
  int frame = 0;
  for (auto _ : state) {
    frame = (frame + 97) % 250;
    player.SetPosition(frame);
    if (!player.WaitForSeek(5000) || player.Position() != frame) {
      state.SkipWithError("seek did not arrive at its frame");
      break;
    }
  }
}
BENCHMARK(BM_SeekToFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PositionWhileStopped(benchmark::State& state) {
  MpvPlayer& player = Shared().player();
  player.SetPosition(123);
  player.WaitForSeek(5000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.Position());
  }
}
BENCHMARK(BM_PositionWhileStopped)->Unit(benchmark::kMicrosecond);

void BM_PositionWhilePlaying(benchmark::State& state) {
  MpvPlayer& player = Shared().player();
  player.SetPosition(0);
  player.WaitForSeek(5000);
  player.Play();
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.Position());
    benchmark::DoNotOptimize(player.Mode());
  }
  player.Stop();
}
BENCHMARK(BM_PositionWhilePlaying)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
