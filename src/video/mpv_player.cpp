/*
 * Plays a video through one libmpv instance and reports position, length and mode in frames or
 * milliseconds. Open chooses how the picture is shown, rebuilds the instance if that choice
 * changed, loads the file in a blocking event loop and reads the facts on which positions and
 * seeks rest. mpv's wakeups are queued to the GUI thread, where the drained events update the
 * state of the running seek; until it reports back, its target stands in for the playback time. If
 * the panel has no OpenGL yet, the file opens without a picture and is reopened once the widget
 * has it.
 */
#include "video/mpv_player.h"

#include <mpv/client.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "video/frame_clock.h"
#include "video/mpv_video_widget.h"

namespace klatkarz {

namespace {

// Limits the whole wait in Open, which blocks its caller. The time is checked between waits of up
// to 0.25 s, so the exception can come that much later.
constexpr int kOpenTimeoutMs = 20000;
// A seek that mpv never reports as done (past the end, say) stops counting after this.
constexpr int kSeekReportTimeoutMs = 1500;
// First argument of the script-message that BindForwardedKeys binds and HandleEvent compares;
// client messages with another name are ignored.
constexpr const char* kKeyMessage = "klatkarz-key";
// mpv's exact seek shows the first picture not more than this before its target.
constexpr double kExactSeekAllowance = 0.005;

// Called on one of mpv's threads: only hand the work over to the GUI thread.
void OnWakeup(void* data) {
  // mpv forbids calling its API from the wakeup callback, hence the queued call. It goes by name,
  // so ProcessEvents has to stay Q_INVOKABLE.
  QMetaObject::invokeMethod(static_cast<MpvPlayer*>(data), "ProcessEvents", Qt::QueuedConnection);
}

// The decimal separator follows LC_NUMERIC, which CreateInstance sets to "C", as mpv expects a
// point. Frame 10 at 25 fps starts at 400 ms; SetPosition passes 0.3995001 + 0.005 s, which is
// sent as "0.404500".
std::string FormatSeconds(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

}  // namespace

MpvPlayer::MpvPlayer(QObject* parent) : MpvPlayer(Options{}, parent) {}

MpvPlayer::MpvPlayer(Options options, QObject* parent) : QObject(parent), options_(options) {}

// The instance goes first, while the widget still exists to give up its render context. If the
// panel has already deleted the widget as its child, the QPointer is null and the delete does
// nothing.
MpvPlayer::~MpvPlayer() {
  DestroyInstance();
  delete widget_.data();
}

// The check for a GUI application stays outside the cached result: a call made before the
// application exists answers false without fixing that answer for the rest of the run.
bool MpvPlayer::OpenGlAvailable() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    return false;
  }
  static const bool available = [] {
    // Qt's offscreen platform may hand out a context, but an OpenGL widget crashes there.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
      return false;
    }
    QOpenGLContext context;
    if (!context.create()) {
      return false;
    }
    // Creating a context does not prove that it works; making it current does, and that needs a
    // surface. The surface takes the context's actual format so that the two match.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
      return false;
    }
    context.doneCurrent();
    return true;
  }();
  return available;
}

bool MpvPlayer::ShowsPicture() const {
  return kind_ == Kind::Embedded || kind_ == Kind::OwnWindow;
}

// Tells what the options and the panel ask for, not whether the widget is ready; Open may still
// fall back to Null for a while.
MpvPlayer::Kind MpvPlayer::WantedKind() const {
  if (options_.null_video || !OpenGlAvailable()) {
    return Kind::Null;
  }
  return display_ ? Kind::Embedded : Kind::OwnWindow;
}

// Expects that no instance exists, so Open calls DestroyInstance first. Throws when mpv cannot be
// started and then leaves no handle behind.
void MpvPlayer::CreateInstance(Kind kind) {
  // mpv refuses to start under a locale whose decimal separator is not a point.
  std::setlocale(LC_NUMERIC, "C");
  handle_ = mpv_create();
  if (!handle_) {
    throw std::runtime_error("Nie można uruchomić odtwarzacza wideo (mpv).");
  }
  // Results are ignored, so an option that the loaded libmpv rejects does not stop the player from
  // starting. These options are set before mpv_initialize because some, such as config, have no
  // effect later.
  const auto option = [this](const char* name, const char* value) {
    mpv_set_option_string(handle_, name, value);
  };
  option("config", "no");
  option("terminal", "no");
  option("input-default-bindings", "no");
  option("osd-level", "0");
  // At the end mpv then stays on the last frame instead of unloading the file; CurrentSeconds and
  // Mode recognise that state by eof-reached.
  option("keep-open", "always");
  option("hr-seek", "yes");
  option("pause", "yes");
  // Keeps the instance alive with no file loaded, as it is before the first loadfile and after the
  // stop in Close.
  option("idle", "yes");
  // The picture shows the subtitles being edited, not a file lying beside the video nor a track
  // of the video itself (one can be chosen afterwards).
  option("sub-auto", "no");
  option("sid", "no");
  switch (kind) {
    case Kind::Embedded:
      // mpv draws through a render context here instead of opening a window; the widget is
      // attached for that after initialization.
      option("vo", "libmpv");
      option("input-vo-keyboard", "no");
      break;
    case Kind::OwnWindow:
      option("force-window", "yes");
      option("input-vo-keyboard", "yes");
      break;
    default:
      option("vo", "null");
      break;
  }
  if (options_.null_audio) {
    option("ao", "null");
  }
  if (mpv_initialize(handle_) < 0) {
    mpv_terminate_destroy(handle_);
    handle_ = nullptr;
    throw std::runtime_error("Nie można uruchomić odtwarzacza wideo (mpv).");
  }
  kind_ = kind;
  // From here on mpv may call OnWakeup with this object at any moment, so DestroyInstance clears
  // the callback before the handle goes.
  mpv_set_wakeup_callback(handle_, OnWakeup, this);
  if (kind == Kind::OwnWindow) {
    // Closing mpv's window must not end the player under the program's feet.
    Command({"keybind", "CLOSE_WIN", "ignore"});
    BindForwardedKeys();
  }
  // A widget that already exists gets the handle here; one created later gets it in ShowInDisplay.
  if (kind == Kind::Embedded && widget_) {
    widget_->Attach(handle_);
  }
  SendOnScreenText();  // a new instance starts without it
}

void MpvPlayer::SetOnScreenText(const std::string& assEvent) {
  // Stored before sending, so text set while no instance exists is not lost: CreateInstance sends
  // it.
  on_screen_text_ = assEvent;
  SendOnScreenText();
}

void MpvPlayer::SendOnScreenText() {
  if (!handle_) {
    return;
  }
  // The layer's own pixels as the script resolution: a font size in pixels is then the size on
  // the screen. Without a picture mpv has no size yet and takes its default.
  int64_t width = 0;
  int64_t height = 0;
  mpv_get_property(handle_, "osd-width", MPV_FORMAT_INT64, &width);
  mpv_get_property(handle_, "osd-height", MPV_FORMAT_INT64, &height);
  const bool shown = !on_screen_text_.empty();
  // mpv_node takes non-const char pointers, so the texts live in local strings. They have to
  // outlive the mpv_command_node call, as the nodes only point into them.
  std::string name = "osd-overlay";
  std::string format = shown ? "ass-events" : "none";
  std::string data = on_screen_text_;
  std::string keys[] = {"name", "id", "format", "data", "res_x", "res_y", "z"};
  mpv_node values[7];
  values[0].format = MPV_FORMAT_STRING;
  values[0].u.string = name.data();
  values[1].format = MPV_FORMAT_INT64;
  // The id is the same every time, so a new text replaces the previous one and the format "none"
  // removes it.
  values[1].u.int64 = 1;
  values[2].format = MPV_FORMAT_STRING;
  values[2].u.string = format.data();
  values[3].format = MPV_FORMAT_STRING;
  values[3].u.string = data.data();
  values[4].format = MPV_FORMAT_INT64;
  // A 1920 by 1080 layer gives 1920 and 1080. If either size is unknown, both are replaced, by 0
  // and 720.
  values[4].u.int64 = width > 0 && height > 0 ? width : 0;
  values[5].format = MPV_FORMAT_INT64;
  values[5].u.int64 = width > 0 && height > 0 ? height : 720;
  values[6].format = MPV_FORMAT_INT64;
  values[6].u.int64 = 0;
  char* keyNames[7];
  for (int i = 0; i < 7; ++i) {
    keyNames[i] = keys[i].data();
  }
  // keyNames[i] names values[i], so both arrays keep the same order, and the count has to grow
  // with them when a field is added.
  mpv_node_list list{7, values, keyNames};
  mpv_node command;
  command.format = MPV_FORMAT_NODE_MAP;
  command.u.list = &list;
  // Some libmpv versions keep the command's answer when no place is given for it: take it and
  // free it.
  mpv_node result{};
  if (mpv_command_node(handle_, &command, &result) >= 0) {
    mpv_free_node_contents(&result);
  }
}

// Does nothing without an instance, so it can be called from any state.
void MpvPlayer::DestroyInstance() {
  if (!handle_) {
    return;
  }
  // The render context must go before its mpv instance.
  if (widget_) {
    widget_->Attach(nullptr);
  }
  mpv_set_wakeup_callback(handle_, nullptr, nullptr);
  mpv_terminate_destroy(handle_);
  handle_ = nullptr;
  // WantedKind never returns None, so the next Open sees a different kind and creates a new
  // instance.
  kind_ = Kind::None;
  open_ = false;
  seek_pending_ = false;
}

// A failure is dropped here; Open calls mpv_command directly for loadfile because it needs the
// result.
void MpvPlayer::Command(std::initializer_list<const char*> args) {
  if (!handle_) {
    return;
  }
  std::vector<const char*> list(args);
  // mpv finds the end of the argument list by its null pointer.
  list.push_back(nullptr);
  mpv_command(handle_, list.data());
}

void MpvPlayer::SetFlag(const char* name, bool value) {
  if (handle_) {
    // MPV_FORMAT_FLAG reads and writes an int; passing the address of a bool would give mpv too
    // little memory.
    int flag = value ? 1 : 0;
    mpv_set_property(handle_, name, MPV_FORMAT_FLAG, &flag);
  }
}

// A property that cannot be read counts as false, for instance when no file is loaded.
bool MpvPlayer::Flag(const char* name) const {
  int flag = 0;
  if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_FLAG, &flag) < 0) {
    return false;
  }
  return flag != 0;
}

double MpvPlayer::Number(const char* name, double fallback) const {
  double value = 0;
  if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0) {
    return fallback;
  }
  return value;
}

void MpvPlayer::SetFileName(const std::string& path) {
  file_name_ = path;
}

// Throws std::runtime_error when the file cannot be loaded, with open_ left false. On success the
// player is paused, stopped and ready for SetPosition.
void MpvPlayer::Open() {
  ShowInDisplay();
  open_ = false;
  at_end_ = false;
  stopped_ = true;
  seek_pending_ = false;
  Kind kind = WantedKind();
  // A panel that is not on the screen yet has no OpenGL: decode without a picture until it has.
  embed_when_ready_ = kind == Kind::Embedded && !WaitForOpenGl();
  if (embed_when_ready_) {
    kind = Kind::Null;
  }
  // With an unchanged kind the instance is reused and loadfile replaces its current file.
  if (kind != kind_) {
    DestroyInstance();
    CreateInstance(kind);
  }
  SetFlag("pause", true);

  const std::string path = file_name_;
  const char* load[] = {"loadfile", path.c_str(), "replace", nullptr};
  if (mpv_command(handle_, load) < 0) {
    throw std::runtime_error("Nie można otworzyć pliku wideo:\n" + path);
  }
  // Filled in by the start event. An end event of the replaced file may still be in the queue;
  // until an entry is known, and when the ids differ, it is not taken for a failure of this file.
  int64_t entry = -1;
  QElapsedTimer waited;
  waited.start();
  while (true) {
    if (waited.elapsed() > kOpenTimeoutMs) {
      Command({"stop"});
      throw std::runtime_error("Nie można otworzyć pliku wideo:\n" + path +
                               "\n(przekroczony czas otwierania)");
    }
    // Returns an event of type NONE after 0.25 s of silence, so the time limit is checked even
    // when mpv reports nothing. The event is valid only until the next wait.
    const mpv_event* event = mpv_wait_event(handle_, 0.25);
    if (event->event_id == MPV_EVENT_START_FILE) {
      entry = static_cast<const mpv_event_start_file*>(event->data)->playlist_entry_id;
    } else if (event->event_id == MPV_EVENT_FILE_LOADED && entry >= 0) {
      break;
    } else if (event->event_id == MPV_EVENT_END_FILE) {
      const auto* end = static_cast<const mpv_event_end_file*>(event->data);
      if (entry >= 0 && end->playlist_entry_id == entry) {
        // The error field carries meaning only when the reason is an error; other reasons get the
        // general loading error.
        const int error =
            end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_LOADING_FAILED;
        if (kind_ == Kind::OwnWindow) {
          DestroyInstance();  // its empty window would stay on the screen
        }
        throw std::runtime_error("Nie można otworzyć pliku wideo:\n" + path + "\n(" +
                                 mpv_error_string(error) + ")");
      }
    } else if (event->event_id == MPV_EVENT_SHUTDOWN) {
      DestroyInstance();
      throw std::runtime_error("Nie można otworzyć pliku wideo:\n" + path);
    } else {
      // This loop takes events that ProcessEvents would otherwise receive, so the rest, such as
      // forwarded keys, are passed on.
      HandleEvent(*event);
    }
  }
  ReadVideoFacts();
  open_ = true;
  // ReadVideoFacts has just put the video's own size into rect_; the position goes back to the top
  // left corner.
  rect_ = VideoRect{0, 0, rect_.width, rect_.height};
  if (kind_ == Kind::Embedded && widget_) {
    widget_->setGeometry(0, 0, rect_.width, rect_.height);
  }
}

// The id is mpv's track id, as collected in ReadSubtitleTracks, not an index into the list; no id
// switches subtitles off.
void MpvPlayer::ShowSubtitleTrack(std::optional<int> id) {
  const std::string value = id ? std::to_string(*id) : std::string("no");
  Command({"set", "sid", value.c_str()});
}

void MpvPlayer::ReadSubtitleTracks() {
  subtitle_tracks_.clear();
  int64_t count = 0;
  mpv_get_property(handle_, "track-list/count", MPV_FORMAT_INT64, &count);
  // Copies the text and gives mpv's buffer back; a missing property becomes an empty string.
  const auto text = [this](const std::string& name) {
    char* value = mpv_get_property_string(handle_, name.c_str());
    std::string result = value ? value : "";
    mpv_free(value);
    return result;
  };
  for (int64_t i = 0; i < count; ++i) {
    const std::string prefix = "track-list/" + std::to_string(i) + "/";
    if (text(prefix + "type") != "sub" || text(prefix + "external") == "yes") {
      continue;
    }
    int64_t id = 0;
    if (mpv_get_property(handle_, (prefix + "id").c_str(), MPV_FORMAT_INT64, &id) < 0) {
      continue;
    }
    std::string title = text(prefix + "title");
    const std::string language = text(prefix + "lang");
    // "Full" with the language "pol" becomes "Full (pol)"; a track with only a language shows
    // "pol", and one with neither keeps an empty title.
    if (!language.empty()) {
      title = title.empty() ? language : title + " (" + language + ")";
    }
    subtitle_tracks_.push_back({static_cast<int>(id), title});
  }
}

// The rate comes from the first source with a positive value: the rate reader or else
// container-fps, then the track's demux-fps, then estimated-vf-fps, then 25.
void MpvPlayer::ReadVideoFacts() {
  ReadSubtitleTracks();
  duration_ = std::max(0.0, Number("duration", 0.0));
  // mpv's container-fps is an estimate from timestamps (25.001 for a 25 fps Matroska film); the
  // stream's own rate is read from the file.
  const std::optional<VideoStreamRate> read =
      rate_reader_ ? rate_reader_(file_name_) : std::nullopt;
  fps_ = read ? read->framesPerSecond : Number("container-fps", 0.0);
  variable_rate_ = read && read->variable;
  int width = 0;
  int height = 0;
  int64_t value = 0;
  if (mpv_get_property(handle_, "width", MPV_FORMAT_INT64, &value) >= 0) {
    width = static_cast<int>(value);
  }
  if (mpv_get_property(handle_, "height", MPV_FORMAT_INT64, &value) >= 0) {
    height = static_cast<int>(value);
  }
  // With the picture switched off the facts come from the first video track.
  if (fps_ <= 0 || width <= 0 || height <= 0) {
    int64_t count = 0;
    mpv_get_property(handle_, "track-list/count", MPV_FORMAT_INT64, &count);
    for (int64_t i = 0; i < count; ++i) {
      const std::string prefix = "track-list/" + std::to_string(i) + "/";
      char* type = mpv_get_property_string(handle_, (prefix + "type").c_str());
      const bool video = type && std::string(type) == "video";
      mpv_free(type);
      if (!video) {
        continue;
      }
      if (fps_ <= 0) {
        fps_ = Number((prefix + "demux-fps").c_str(), 0.0);
      }
      // The height is asked for only after the track's width was read, so both normally come from
      // the same track.
      if ((width <= 0 || height <= 0) &&
          mpv_get_property(handle_, (prefix + "demux-w").c_str(), MPV_FORMAT_INT64, &value) >= 0) {
        width = static_cast<int>(value);
        if (mpv_get_property(handle_, (prefix + "demux-h").c_str(), MPV_FORMAT_INT64, &value) >=
            0) {
          height = static_cast<int>(value);
        }
      }
      // Only the first video track is consulted, even if it lacks some of the values.
      break;
    }
  }
  if (fps_ <= 0) {
    fps_ = Number("estimated-vf-fps", 0.0);
  }
  if (fps_ <= 0) {
    // FrameClock divides by the rate, so it must end up positive.
    fps_ = 25.0;
  }
  // The end is a frame's start too: the last picture's frame is the one before.
  length_frames_ = static_cast<int>(FrameClock(fps_).FrameAt(duration_));
  // A 10 s video at 25 fps gets a length of 250 frames and 10000 ms; its last picture is frame
  // 249.
  length_ms_ = static_cast<int>(std::llround(duration_ * 1000.0));
  rect_.width = width;
  rect_.height = height;
}

bool MpvPlayer::WaitForOpenGl() {
  if (!widget_) {
    return false;
  }
  if (!widget_->GlReady()) {
    // The widget gets OpenGL once its window is on the screen and it has a size of its own;
    // give that a moment.
    if (widget_->width() <= 0 || widget_->height() <= 0) {
      widget_->setGeometry(0, 0, std::max(1, display_->width()), std::max(1, display_->height()));
    }
    widget_->show();
    QElapsedTimer waited;
    waited.start();
    // A hidden panel ends the wait at once, since its widget would not get OpenGL anyway;
    // otherwise the wait lasts about a second at most.
    while (!widget_->GlReady() && widget_->isVisible() && waited.elapsed() < 1000) {
      // User input stays queued, so a click or key cannot start another action in the middle of
      // Open.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
  }
  return widget_->GlReady();
}

// Runs when the widget reports its OpenGL. It acts only on a file that Open had to load without a
// picture, loads it again into the panel and restores position, mode and rectangle.
void MpvPlayer::MoveIntoPanel() {
  if (!embed_when_ready_ || !open_ || kind_ != Kind::Null || WantedKind() != Kind::Embedded) {
    return;
  }
  embed_when_ready_ = false;
  // The position is saved and restored in frames; the caller's unit comes back at the end, after a
  // failed Open too.
  const TimeUnit unit = unit_;
  unit_ = TimeUnit::Frames;
  const int position = Position();
  const PlayerMode mode = Mode();
  // Saved because Open resets the rectangle to the video's own size.
  const VideoRect rect = rect_;
  try {
    Open();
    SetPosition(position);
    if (mode != PlayerMode::Stopped) {
      Play();
    }
    // Pause acts only on a playing or paused video, so Play has to come first to get from stopped
    // to paused.
    if (mode == PlayerMode::Paused) {
      Pause();
    }
    SetDisplayRect(rect);
  } catch (const std::exception&) {
    // The file has gone meanwhile; no file is open now, as after any failed open.
  }
  unit_ = unit;
}

void MpvPlayer::Close() {
  if (kind_ == Kind::OwnWindow) {
    // Its window would stay on the screen otherwise.
    DestroyInstance();
  } else if (open_) {
    // The idle instance is kept for the next Open.
    Command({"stop"});
  }
  open_ = false;
  at_end_ = false;
  stopped_ = true;
  seek_pending_ = false;
}

int MpvPlayer::Length() const {
  if (!open_) {
    return 0;
  }
  return unit_ == TimeUnit::Frames ? length_frames_ : length_ms_;
}

double MpvPlayer::CurrentSeconds() const {
  // After the report timeout the real playback time is used again, even if seek_pending_ is still
  // set.
  if (seek_pending_ && seek_clock_.elapsed() < kSeekReportTimeoutMs) {
    return seek_target_;
  }
  if (at_end_ || Flag("eof-reached")) {
    return duration_;
  }
  return Number("time-pos", 0.0);
}

int MpvPlayer::Position() const {
  if (!open_) {
    return 0;
  }
  // Answers with the frame asked for, as the seek target includes the allowance and may convert to
  // a later one. At 240 fps frame 1 starts at 4 ms and its target is 8.5001 ms, which counts as 9
  // ms and belongs to frame 2.
  if (unit_ == TimeUnit::Frames && seek_frame_ && seek_pending_ &&
      seek_clock_.elapsed() < kSeekReportTimeoutMs) {
    return *seek_frame_;
  }
  const double seconds = CurrentSeconds();
  if (seconds >= duration_) {
    return Length();
  }
  const long long position = unit_ == TimeUnit::Frames ? FrameClock(fps_).FrameAt(seconds)
                                                       : std::llround(seconds * 1000.0);
  return static_cast<int>(std::clamp<long long>(position, 0, Length()));
}

void MpvPlayer::SeekSeconds(double seconds, const char* flags) {
  seek_target_ = seconds;
  // Cleared on every seek, which is why SetPosition stores the frame only after this method
  // returns.
  seek_frame_.reset();
  seek_pending_ = true;
  seek_answered_ = false;
  seek_started_ = false;
  seek_clock_.start();
  const std::string target = FormatSeconds(seconds);
  const char* args[] = {"seek", target.c_str(), flags, nullptr};
  // The reply carries this number, so HandleEvent can tell the answer to the newest seek from
  // answers to earlier ones.
  if (mpv_command_async(handle_, ++seek_generation_, args) < 0) {
    seek_pending_ = false;
  }
}

void MpvPlayer::SetPosition(int position) {
  if (!open_) {
    return;
  }
  SetFlag("pause", true);
  stopped_ = true;
  const int target = std::clamp(position, 0, Length());
  // Length itself is a valid position, one past the last frame, and stands for the end of the
  // video.
  at_end_ = target >= Length();
  if (at_end_) {
    SeekSeconds(duration_, "absolute+exact");
  } else if (unit_ == TimeUnit::Frames) {
    // The first picture that shows the frame: none earlier than half a millisecond before its
    // start, and mpv would take one up to its allowance before the target.
    SeekSeconds(FrameClock(fps_).EarliestPictureSeconds(target) + kExactSeekAllowance,
                "absolute+exact");
    seek_frame_ = target;
  } else {
    SeekSeconds(target / 1000.0, "absolute+exact");
  }
}

// Moves a tenth of the video forward, counted in frames whatever the unit: 251 frames give 25, and
// 4 frames give the minimum of 1. Repeated calls add up while a seek is running, since Position
// then returns the sought frame.
void MpvPlayer::Step() {
  if (!open_) {
    return;
  }
  const TimeUnit unit = unit_;
  unit_ = TimeUnit::Frames;
  const int tenth = std::max(1, static_cast<int>(std::lround(length_frames_ / 10.0)));
  SetPosition(Position() + tenth);
  unit_ = unit;
}

void MpvPlayer::Back() {
  if (!open_) {
    return;
  }
  const TimeUnit unit = unit_;
  unit_ = TimeUnit::Frames;
  const int tenth = std::max(1, static_cast<int>(std::lround(length_frames_ / 10.0)));
  // A negative result is raised to 0 by SetPosition.
  SetPosition(Position() - tenth);
  unit_ = unit;
}

void MpvPlayer::Play() {
  if (!open_) {
    return;
  }
  stopped_ = false;
  SetFlag("pause", false);
}

// Toggles between playing and paused; a stopped or unopened player is left as it is.
void MpvPlayer::Pause() {
  const PlayerMode mode = Mode();
  if (mode == PlayerMode::Playing) {
    SetFlag("pause", true);
  } else if (mode == PlayerMode::Paused) {
    SetFlag("pause", false);
  }
}

// mpv is paused just as in Pause, and the position stays; stopped_ alone makes Mode report Stopped
// instead of Paused.
void MpvPlayer::Stop() {
  if (!open_) {
    return;
  }
  SetFlag("pause", true);
  stopped_ = true;
}

PlayerMode MpvPlayer::Mode() const {
  if (!open_) {
    return PlayerMode::NotReady;
  }
  if (stopped_ || Flag("eof-reached")) {
    return PlayerMode::Stopped;
  }
  return Flag("pause") ? PlayerMode::Paused : PlayerMode::Playing;
}

// Moves only the widget. Which kind of instance is used is decided anew at the next Open.
void MpvPlayer::SetDisplay(QWidget* panel) {
  display_ = panel;
  // Until the first video opens there is nothing to draw, and setting up OpenGL is a large part
  // of the program's start: the first Open does it.
  if (!handle_ && !widget_) {
    return;
  }
  ShowInDisplay();
}

void MpvPlayer::ShowInDisplay() {
  QWidget* panel = display_;
  if (!panel || options_.null_video || !OpenGlAvailable()) {
    if (widget_) {
      widget_->hide();
    }
    return;
  }
  if (!widget_) {
    widget_ = new MpvVideoWidget(panel);
    // Queued: the widget's OpenGL context is current while it reports.
    connect(widget_, &MpvVideoWidget::GlInitialized, this, &MpvPlayer::MoveIntoPanel,
            Qt::QueuedConnection);
    // The previous widget may have been deleted with its panel while the instance went on; the new
    // one takes over its handle.
    if (kind_ == Kind::Embedded) {
      widget_->Attach(handle_);
    }
  } else if (widget_->parentWidget() != panel) {
    // Qt hides a widget when its parent changes, so the show call below is needed here too.
    widget_->setParent(panel);
  }
  widget_->setGeometry(rect_.left, rect_.top, rect_.width, rect_.height);
  widget_->show();
}

void MpvPlayer::SetDisplayRect(const VideoRect& rect) {
  // Kept even without a widget; ShowInDisplay applies it when one is put into a panel.
  rect_ = rect;
  if (widget_ && display_) {
    widget_->setGeometry(rect.left, rect.top, rect.width, rect.height);
  }
}

// Blocks and reads mpv's events itself, without Qt's event loop. True means that no seek is
// pending any more, which includes a seek that mpv refused.
bool MpvPlayer::WaitForSeek(int timeout_ms) {
  QElapsedTimer waited;
  waited.start();
  while (seek_pending_ && handle_) {
    const int left = timeout_ms - static_cast<int>(waited.elapsed());
    if (left <= 0) {
      return false;
    }
    const mpv_event* event = mpv_wait_event(handle_, std::min(left, 100) / 1000.0);
    if (event->event_id != MPV_EVENT_NONE) {
      HandleEvent(*event);
    }
  }
  return true;
}

// One wakeup can stand for several events, so the queue is emptied each time.
void MpvPlayer::ProcessEvents() {
  while (handle_) {
    const mpv_event* event = mpv_wait_event(handle_, 0);
    if (event->event_id == MPV_EVENT_NONE) {
      break;
    }
    HandleEvent(*event);
  }
}

void MpvPlayer::HandleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
      // A seek counts as finished after three steps in order: its own reply, a seek event, a
      // playback restart. SeekSeconds resets both flags, so a restart left over from an earlier
      // seek finds seek_started_ false and is ignored.
      if (event.reply_userdata == seek_generation_) {
        seek_answered_ = true;
        if (event.error < 0) {
          seek_pending_ = false;
        }
      }
      break;
    case MPV_EVENT_SEEK:
      if (seek_answered_) {
        seek_started_ = true;
      }
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      // Loading and earlier seeks restart playback too; only the last seek's restart counts.
      if (seek_started_) {
        seek_pending_ = false;
      }
      break;
    case MPV_EVENT_END_FILE:
      // Ends caused by stop or by loading another file leave open_ alone; Close and Open set it
      // themselves.
      if (static_cast<const mpv_event_end_file*>(event.data)->reason == MPV_END_FILE_REASON_ERROR) {
        open_ = false;
      }
      break;
    case MPV_EVENT_CLIENT_MESSAGE: {
      const auto* message = static_cast<const mpv_event_client_message*>(event.data);
      if (message->num_args == 2 && std::string(message->args[0]) == kKeyMessage) {
        const int index = std::atoi(message->args[1]);
        // A binding may date from an earlier, longer key list, so the index is checked against the
        // current one.
        if (index >= 0 && index < forwarded_keys_.size()) {
          emit ShortcutInOwnWindow(forwarded_keys_[index]);
        }
      }
      break;
    }
    case MPV_EVENT_SHUTDOWN:
      // Queued so that the loop that delivered the event is not left on a dead handle.
      QMetaObject::invokeMethod(
          this, [this] { DestroyInstance(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
}

void MpvPlayer::ForwardKeys(const QList<QKeySequence>& keys) {
  // Stored for every kind, since mpv's own window may be created later; CreateInstance then binds
  // the keys.
  forwarded_keys_ = keys;
  if (kind_ == Kind::OwnWindow) {
    BindForwardedKeys();
  }
}

// Only the first combination of a sequence is bound. Skipped keys still count, so the number sent
// matches the list: Ctrl+L in third place binds "Ctrl+l" to "script-message klatkarz-key 2".
void MpvPlayer::BindForwardedKeys() {
  for (int i = 0; i < forwarded_keys_.size(); ++i) {
    if (forwarded_keys_[i].isEmpty()) {
      continue;
    }
    const QByteArray name = MpvKeyName(forwarded_keys_[i][0]).toUtf8();
    if (name.isEmpty()) {
      continue;
    }
    const std::string command =
        std::string("script-message ") + kKeyMessage + " " + std::to_string(i);
    Command({"keybind", name.constData(), command.c_str()});
  }
}

QString MpvPlayer::MpvKeyName(const QKeyCombination& combination) {
  const int key = combination.key();
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  QString name;
  bool shift_in_name = false;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // mpv spells Shift+letter as the capital letter.
    const char letter = static_cast<char>('a' + (key - Qt::Key_A));
    name = QString(QChar(modifiers & Qt::ShiftModifier ? letter - 'a' + 'A' : letter));
    shift_in_name = true;
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    name = QString(QChar('0' + (key - Qt::Key_0)));
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
  } else {
    switch (key) {
      case Qt::Key_Insert:
        name = "INS";
        break;
      case Qt::Key_Delete:
        name = "DEL";
        break;
      case Qt::Key_Home:
        name = "HOME";
        break;
      case Qt::Key_End:
        name = "END";
        break;
      case Qt::Key_PageUp:
        name = "PGUP";
        break;
      case Qt::Key_PageDown:
        name = "PGDWN";
        break;
      case Qt::Key_Left:
        name = "LEFT";
        break;
      case Qt::Key_Right:
        name = "RIGHT";
        break;
      case Qt::Key_Up:
        name = "UP";
        break;
      case Qt::Key_Down:
        name = "DOWN";
        break;
      case Qt::Key_Space:
        name = "SPACE";
        break;
      case Qt::Key_Return:
        name = "ENTER";
        break;
      case Qt::Key_Escape:
        name = "ESC";
        break;
      case Qt::Key_BracketLeft:
        name = "[";
        break;
      case Qt::Key_BracketRight:
        name = "]";
        break;
      default:
        // The empty name makes BindForwardedKeys skip the key.
        return {};
    }
  }
  QString prefix;
  // A letter already carries Shift in its case: Ctrl+Shift+L gives "Ctrl+L", while Ctrl+Shift+Home
  // gives "Shift+Ctrl+HOME".
  if (modifiers & Qt::ShiftModifier && !shift_in_name)
    prefix += "Shift+";
  if (modifiers & Qt::ControlModifier)
    prefix += "Ctrl+";
  if (modifiers & Qt::AltModifier)
    prefix += "Alt+";
  if (modifiers & Qt::MetaModifier)
    prefix += "Meta+";
  return prefix + name;
}

}  // namespace klatkarz
