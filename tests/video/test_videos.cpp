/*
 * Makes small films in a temporary folder by running the ffmpeg program, and decodes pictures from
 * them for comparison. The late and subtitled variants take the file Make returns and copy its
 * video stream without encoding it again. A failure comes back as an empty result, with the reason
 * left in error_.
 */
#include "test_videos.h"

#include <QFile>
#include <QProcess>

#include "audio/video_frame_rate.h"

namespace klatkarz::testing {

std::optional<VideoStreamRate> ReadStreamRate(const std::string& path) {
  const std::optional<audio::VideoRate> rate = audio::VideoFrameRate(path);
  if (!rate)
    return std::nullopt;
  return VideoStreamRate{rate->framesPerSecond, rate->variable};
}

TestVideos::TestVideos() {
  if (!dir_.isValid()) {
    error_ = "no temporary folder";
  }
}

// Waits up to 60 seconds, and a program that cannot be started counts as a failure too. The -y
// makes ffmpeg overwrite an existing file instead of asking.
bool TestVideos::Run(const QStringList& arguments, QByteArray* output) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
      ffmpeg.exitCode() != 0) {
    error_ = "ffmpeg failed: " + QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return false;
  }
  if (output) {
    *output = ffmpeg.readAllStandardOutput();
  }
  return true;
}

QString TestVideos::MakeWithSubtitles(const Recipe& recipe, const QString& name,
                                      const QByteArray& subRip) {
  const QString video = Make(recipe);
  if (video.isEmpty()) {
    return {};
  }
  const QString path = Path(name);
  // For "film.mkv" the text goes to "film.srt" in the same folder.
  const QString beside = path.left(path.lastIndexOf(u'.')) + ".srt";
  QFile file(beside);
  if (!file.open(QIODevice::WriteOnly) || file.write(subRip) != subRip.size()) {
    error_ = "cannot write " + beside;
    return {};
  }
  // Closing flushes the buffered text to disk before ffmpeg reads the file.
  file.close();
  if (!Run({"-i", video, "-i", beside, "-map", "0:v", "-map", "1:s", "-c:v", "copy", "-c:s", "srt",
            "-metadata:s:s:0", "language=pol", path})) {
    return {};
  }
  return path;
}

QString TestVideos::MakeLate(const Recipe& recipe, const QString& name, double late) {
  const QString video = Make(recipe);
  if (video.isEmpty()) {
    return {};
  }
  const QString path = Path(name);
  // Only the name is compared, so a different delay or recipe needs a name of its own.
  if (QFile::exists(path)) {
    return path;
  }
  const QString sound = QString("sine=frequency=440:duration=%1").arg(recipe.seconds);
  // The offset applies to the input that follows it, so it delays the film and not the sine tone.
  if (!Run({"-itsoffset", QString::number(late), "-i", video, "-f", "lavfi", "-i", sound, "-map",
            "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "aac", path})) {
    return {};
  }
  return path;
}

QString TestVideos::Make(const Recipe& recipe) {
  const QString path = Path(recipe.name);
  if (QFile::exists(path)) {
    return path;
  }
  const QString source = QString("testsrc=size=%1x%2:rate=%3:duration=%4")
                             .arg(recipe.width)
                             .arg(recipe.height)
                             .arg(recipe.rate)
                             .arg(recipe.seconds);
  const QStringList encode{"-c:v", "libx264", "-preset",     "veryfast", "-bf",      "3",
                           "-g",   "50",      "-keyint_min", "50",       "-pix_fmt", "yuv420p"};
  // The frame number on the picture helps when a test fails; without a font it is left out.
  const QString number =
      "drawtext=text='%{frame_num}':fontsize=40:fontcolor=white:box=1:boxcolor=black:x=8:y=8";
  error_.clear();
  // The second run leaves out the number filter. When it succeeds, the message of the failed first
  // run is cleared.
  if (Run(QStringList{"-f", "lavfi", "-i", source, "-vf", number} + encode + QStringList{path}) ||
      Run(QStringList{"-f", "lavfi", "-i", source} + encode + QStringList{path})) {
    error_.clear();
    return path;
  }
  return {};
}

QString TestVideos::MakeBroken(const QString& name) {
  const QString path = Path(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error_ = "cannot write " + path;
    return {};
  }
  QByteArray bytes("Ala ma kota, a to nie jest film.\n");
  for (int i = 0; i < 2000; ++i) {
    // The bytes are the same in each run: 0, 138, 25 and so on, as 7919 % 251 is 138.
    bytes.append(static_cast<char>((i * 7919) % 251));
  }
  file.write(bytes);
  return path;
}

std::vector<QByteArray> TestVideos::DecodeFrames(const QString& path,
                                                 const std::vector<int>& frames, int width,
                                                 int height) {
  QStringList picks;
  for (int frame : frames) {
    // The comma is escaped because a bare one separates filters. Frames 3 and 8 give
    // eq(n\,3)+eq(n\,8), which is non-zero on either frame.
    picks << QString("eq(n\\,%1)").arg(frame);
  }
  QByteArray output;
  if (!Run({"-i", path, "-vf", "select=" + picks.join('+'), "-vsync", "0", "-f", "rawvideo",
            "-pix_fmt", "bgr0", "-"},
           &output)) {
    return {};
  }
  const qsizetype size = static_cast<qsizetype>(width) * height * 4;
  // A frame past the end of the film yields no picture, which shows up here as too few bytes. A
  // picture of 320 × 240 takes 307200.
  if (output.size() != size * static_cast<qsizetype>(frames.size())) {
    error_ = "unexpected size of decoded frames";
    return {};
  }
  std::vector<QByteArray> pictures;
  for (size_t i = 0; i < frames.size(); ++i) {
    pictures.push_back(output.mid(static_cast<qsizetype>(i) * size, size));
  }
  return pictures;
}

}  // namespace klatkarz::testing
