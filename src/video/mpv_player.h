#pragma once

#include <QElapsedTimer>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "video/player.h"

struct mpv_handle;
struct mpv_event;

namespace klatkarz {

class MpvVideoWidget;

// The player of the program, over libmpv. Inside a panel the picture is drawn by mpv's render
// API into an OpenGL widget; with no panel mpv opens a window of its own. Where OpenGL cannot
// be had (no screen, Qt's offscreen platform) it decodes without showing anything, which is
// what the tests use.
class MpvPlayer : public QObject, public Player {
  Q_OBJECT

 public:
  struct Options {
    bool null_video = false;  // never show a picture (tests, benchmarks)
    bool null_audio = false;  // never play sound
  };

  explicit MpvPlayer(QObject* parent = nullptr);
  explicit MpvPlayer(Options options, QObject* parent = nullptr);
  ~MpvPlayer() override;

  // Where the rate of an opened video comes from; without one, or when it reads nothing, mpv's
  // estimate is taken.
  void SetRateReader(VideoRateReader reader) { rate_reader_ = std::move(reader); }

  void SetFileName(const std::string& path) override;
  const std::string& FileName() const override { return file_name_; }
  void Open() override;
  void Close() override;
  void SetTimeFormat(TimeUnit unit) override { unit_ = unit; }
  TimeUnit TimeFormat() const override { return unit_; }
  double FramesPerSecond() const override { return open_ ? fps_ : 0.0; }
  bool VariableFrameRate() const override { return open_ && variable_rate_; }
  int Length() const override;
  int Position() const override;
  void SetPosition(int position) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Step() override;
  void Back() override;
  PlayerMode Mode() const override;
  void SetDisplay(QWidget* panel) override;
  QWidget* Display() const override { return display_; }
  VideoRect DisplayRect() const override { return rect_; }
  void SetDisplayRect(const VideoRect& rect) override;
  // Through mpv's "osd-overlay" command, in the pixels of mpv's on-screen layer, so a font size
  // matches what the subtitle window draws; kept over a new mpv instance.
  void SetOnScreenText(const std::string& assEvent) override;
  std::vector<SubtitleTrack> SubtitleTracks() const override { return subtitle_tracks_; }
  void ShowSubtitleTrack(std::optional<int> id) override;
  const std::string& OnScreenText() const { return on_screen_text_; }

  // A seek runs in the background; until it has arrived Position reports its target.
  bool SeekPending() const { return seek_pending_; }
  // Handles mpv's events until the last seek has arrived; false on timeout.
  bool WaitForSeek(int timeout_ms);
  // Whether pictures are drawn (false: OpenGL is missing or null video was asked for).
  bool ShowsPicture() const;
  // The raw mpv handle, for tests that read a property directly; null while none exists.
  mpv_handle* Handle() const { return handle_; }

  // Whether an OpenGL context can be made on this screen.
  static bool OpenGlAvailable();

  // Keys that mpv's own window hands back to the program (its menu shortcuts), so that they
  // keep working while that window has the focus.
  void ForwardKeys(const QList<QKeySequence>& keys);
  // mpv's name of a key combination ("Ctrl+l", "INS", "Ctrl+L" for Ctrl+Shift+L); empty when
  // mpv has no name for it.
  static QString MpvKeyName(const QKeyCombination& key);

 signals:
  // One of the forwarded keys was pressed in mpv's own window.
  void ShortcutInOwnWindow(const QKeySequence& key);

 private:
  enum class Kind { None, Embedded, OwnWindow, Null };

  Kind WantedKind() const;
  void CreateInstance(Kind kind);
  void DestroyInstance();
  Q_INVOKABLE void ProcessEvents();
  void HandleEvent(const mpv_event& event);
  void Command(std::initializer_list<const char*> args);
  void SetFlag(const char* name, bool value);
  bool Flag(const char* name) const;
  double Number(const char* name, double fallback) const;
  void ReadVideoFacts();
  void ReadSubtitleTracks();
  void SeekSeconds(double seconds, const char* flags);
  bool WaitForOpenGl();
  void MoveIntoPanel();
  // Puts the picture into display_ (or takes it out for mpv's own window).
  void ShowInDisplay();
  void BindForwardedKeys();
  void SendOnScreenText();
  double CurrentSeconds() const;

  Options options_;
  mpv_handle* handle_ = nullptr;
  Kind kind_ = Kind::None;
  QPointer<QWidget> display_;
  QPointer<MpvVideoWidget> widget_;
  std::string file_name_;
  bool open_ = false;
  bool embed_when_ready_ = false;  // opened without picture until the panel has OpenGL
  bool stopped_ = true;
  bool seek_pending_ = false;
  // mpv answers a seek command before it reports the seek's own events; anything seen before
  // that answer belongs to an earlier seek.
  uint64_t seek_generation_ = 0;
  bool seek_answered_ = false;
  bool seek_started_ = false;
  bool at_end_ = false;            // sought to the end: mpv shows the last frame, not its end
  double seek_target_ = 0.0;       // seconds
  std::optional<int> seek_frame_;  // the frame sought, in the frame unit
  QElapsedTimer seek_clock_;
  QList<QKeySequence> forwarded_keys_;
  TimeUnit unit_ = TimeUnit::Milliseconds;
  VideoRateReader rate_reader_;
  double fps_ = 25.0;
  bool variable_rate_ = false;
  double duration_ = 0.0;
  int length_frames_ = 0;
  int length_ms_ = 0;
  VideoRect rect_;
  std::string on_screen_text_;
  std::vector<SubtitleTrack> subtitle_tracks_;

  friend class MpvVideoWidget;
};

}  // namespace klatkarz
