#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "video/player.h"

namespace klatkarz::testing {

// The video's rate as the program reads it: FFmpeg's, through the audio library.
std::optional<VideoStreamRate> ReadStreamRate(const std::string& path);

// Small videos made with ffmpeg at run time: the testsrc picture with the frame number drawn on
// it, H.264 in MP4 with B-frames and a key frame every 50 frames.
class TestVideos {
 public:
  struct Recipe {
    QString name;        // file name in the temporary folder
    QString rate;        // ffmpeg frame rate: "25", "24000/1001", ...
    double seconds = 0;  // asked duration
    int width = 320;
    int height = 240;
  };

  TestVideos();
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  // Makes the video (once) and returns its path; empty on failure (see error()).
  QString Make(const Recipe& recipe);
  // The video of `recipe` in Matroska as `name`, with the SubRip text `subRip` as its own Polish
  // subtitle track and the same text beside it in a file of the video's name with ".srt", as a
  // downloaded film comes. Empty on failure.
  QString MakeWithSubtitles(const Recipe& recipe, const QString& name, const QByteArray& subRip);
  // The video of `recipe` with sound, its first picture `late` seconds after the sound's start,
  // in the container of `name`'s extension (an edit list in MP4; Matroska adds the sound's
  // priming on top). Empty on failure.
  QString MakeLate(const Recipe& recipe, const QString& name, double late);
  // A file with a video's name and no video inside.
  QString MakeBroken(const QString& name);
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Pictures of the given frames (ascending) as ffmpeg decodes them: bgr0, width × height × 4
  // bytes each. Empty on failure.
  std::vector<QByteArray> DecodeFrames(const QString& path, const std::vector<int>& frames,
                                       int width, int height);

 private:
  bool Run(const QStringList& arguments, QByteArray* output = nullptr);

  QTemporaryDir dir_;
  QString error_;
};

}  // namespace klatkarz::testing
