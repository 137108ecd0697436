/*
 * Finds timing and reading-speed problems in subtitle lines and works out the frame limits behind
 * them. CheckSubtitles builds a Checker for one run: its constructor turns limits in seconds into
 * whole frames, and Run passes the lines in ascending order to CheckLine, which compares a
 * subtitle with the one remembered in previous_. Durations are judged only when the end frame is
 * set and does not lie before the start.
 */
#include "checks/subtitle_checks.h"

#include <cmath>
#include <string>
#include <string_view>

#include "checks/style_codes.h"
#include "model/encoded_text.h"
#include "model/frame_line.h"
#include "model/numbers.h"
#include "model/rate_header.h"

namespace klatkarz {

namespace {

constexpr double kDefaultRate = 25.0;
// Keeps a limit such as 0.7 s at 25 fps (17.5 frames) from landing a rounding error off.
constexpr double kFrameSlack = 1e-9;
// Far beyond any film, and still a number of frames that converts to an integer.
constexpr double kMostFrames = 1e15;
// Lines between two looks at the progress: rare enough to cost nothing, often enough that a
// stop is seen within a millisecond.
constexpr int kProgressStep = 4096;

// The cap comes before the cast because converting a double too large for int64_t is undefined.
// The fraction is cut off, so callers round first.
int64_t ToFrames(double frames) {
  return static_cast<int64_t>(frames < kMostFrames ? frames : kMostFrames);
}

double RateOf(const CheckLimits& limits) {
  return limits.frameRate > 0 ? limits.frameRate : kDefaultRate;
}

// The parts of a non-empty frame line, as views into it: the checks read every line of a long
// document and copy none of them.
struct FrameView {
  int32_t start = 0;
  int32_t end = 0;
  std::string_view text;
};

// The line must have passed IsFrameLine, since neither search result is tested. In {10}{50}Tak the
// closing braces are found at 3 and 7, giving 10, 50 and the text from 8. The text view points
// into line, which must outlive it.
FrameView ViewFrameLine(std::string_view line) {
  const std::size_t first = line.find('}', 1);
  const std::size_t second = line.find('}', first + 2);
  return {ReadInteger(line.substr(1, first - 1)),
          ReadInteger(line.substr(first + 2, second - first - 2)), line.substr(second + 1)};
}

struct Subtitle {
  int line = -1;
  int32_t start = 0;
  int32_t end = 0;
};

// The frame from which a later subtitle no longer overlaps this one.
int32_t EndsAt(const Subtitle& s) {
  return (s.end != 0 && s.end >= s.start) ? s.end : s.start;
}

// Serves one run: previous_ and problems_ gather state along the way, and Run moves the problems
// out. It keeps a reference to the lines, so they must outlive it.
class Checker {
 public:
  Checker(const LineList& lines, const CheckLimits& limits, TextEncoding encoding)
      : lines_(lines), vector_(dynamic_cast<const VectorLineList*>(&lines)), encoding_(encoding) {
    rate_ = RateOf(limits);
    minimumFrames_ = MinimumFrames(limits);
    // Rounded down: 7 s at 23.976 fps is 167.832 frames, so 167 passes and 168 is too long.
    // Without a positive maximum the optional stays empty and the check is off.
    if (limits.maximumSeconds > 0)
      maximumFrames_ = ToFrames(std::floor(limits.maximumSeconds * rate_ + kFrameSlack));
    charactersPerSecond_ = limits.charactersPerSecond;
    if (IsRateHeaderLine(lines, 0))
      rateLine_ = 0;
  }

  std::vector<SubtitleProblem> Run(LineRange range, CheckProgress progress) {
    if (range.first < 0)
      range.first = 0;
    if (range.end > lines_.Count())
      range.end = lines_.Count();
    // The first line of a partial range can overlap a subtitle above it, so that one is looked up
    // before the loop.
    previous_ = SubtitleAbove(range.first);
    for (int i = range.first; i < range.end; ++i) {
      // Offset 0 is skipped and nothing is stored after the loop: a run over 5000 lines last
      // reports 4096.
      if ((i - range.first) % kProgressStep == 0 && i != range.first) {
        if (progress.linesDone)
          progress.linesDone->store(i - range.first, std::memory_order_relaxed);
        if (progress.cancel && progress.cancel->load(std::memory_order_relaxed))
          break;
      }
      if (vector_) {
        CheckLine(i, vector_->At(i));
      } else {
        const std::string line = lines_.Get(i);
        CheckLine(i, line);
      }
    }
    return std::move(problems_);
  }

 private:
  bool IsSubtitle(int i, std::string_view line) const {
    return !line.empty() && i != rateLine_ && IsFrameLine(line);
  }

  std::optional<Subtitle> SubtitleAbove(int first) const {
    for (int i = first - 1; i >= 0; --i) {
      const std::string line = lines_.Get(i);
      if (IsSubtitle(i, line)) {
        const FrameView parts = ViewFrameLine(line);
        return Subtitle{i, parts.start, parts.end};
      }
    }
    return std::nullopt;
  }

  void CheckLine(int i, std::string_view line) {
    if (line.empty() || i == rateLine_)
      return;
    if (!IsFrameLine(line)) {
      problems_.push_back({.line = i, .kind = ProblemKind::NotFrameLine});
      return;
    }
    const FrameView parts = ViewFrameLine(line);
    const Subtitle current{i, parts.start, parts.end};
    if (parts.end != 0 && parts.start > parts.end)
      Report(current, ProblemKind::StartAfterEnd);
    if (previous_ && parts.start < EndsAt(*previous_)) {
      SubtitleProblem p = Problem(current, ProblemKind::StartsBeforePreviousEnds);
      p.previousLine = previous_->line;
      p.previousStart = previous_->start;
      p.previousEnd = previous_->end;
      problems_.push_back(p);
    }
    if (parts.end != 0 && parts.start <= parts.end)
      CheckDuration(current, parts.text);
    // Only the nearest subtitle is kept, not the one ending last. After {0}{500} and {100}{200}, a
    // start at 300 is compared with 200 and is no overlap. Empty and malformed lines return
    // earlier and leave it unchanged.
    previous_ = current;
  }

  void CheckDuration(const Subtitle& s, std::string_view text) {
    // Widened before subtracting, because the difference of two 32-bit frames can overflow 32
    // bits.
    const int64_t frames = static_cast<int64_t>(s.end) - s.start;
    if (frames < minimumFrames_) {
      SubtitleProblem p = Timed(s, ProblemKind::TooShort, frames);
      p.limitFrames = minimumFrames_;
      problems_.push_back(p);
    }
    if (maximumFrames_ && frames > *maximumFrames_) {
      SubtitleProblem p = Timed(s, ProblemKind::TooLong, frames);
      p.limitFrames = *maximumFrames_;
      problems_.push_back(p);
    }
    // Zero frames would make p.seconds 0 and the speed below a division by zero; such a subtitle
    // has already been reported as too short.
    if (charactersPerSecond_ <= 0 || frames <= 0)
      return;
    readable_.clear();
    AppendReadableText(text, readable_);
    const std::size_t characters = CountCharacters(readable_, encoding_);
    // characters / (frames / rate) > limit, without the division.
    if (static_cast<double>(characters) * rate_ >
        charactersPerSecond_ * static_cast<double>(frames)) {
      SubtitleProblem p = Timed(s, ProblemKind::TooFast, frames);
      p.characters = characters;
      p.charactersPerSecond = static_cast<double>(characters) / p.seconds;
      p.limitCharactersPerSecond = charactersPerSecond_;
      problems_.push_back(p);
    }
  }

  SubtitleProblem Problem(const Subtitle& s, ProblemKind kind) const {
    return {.line = s.line, .kind = kind, .start = s.start, .end = s.end};
  }

  SubtitleProblem Timed(const Subtitle& s, ProblemKind kind, int64_t frames) const {
    SubtitleProblem p = Problem(s, kind);
    p.frames = frames;
    p.seconds = static_cast<double>(frames) / rate_;
    return p;
  }

  void Report(const Subtitle& s, ProblemKind kind) { problems_.push_back(Problem(s, kind)); }

  const LineList& lines_;
  // Read in place when the lines are held in memory: no copy of every line.
  const VectorLineList* vector_ = nullptr;
  TextEncoding encoding_;
  double rate_ = 25.0;
  int64_t minimumFrames_ = 1;
  std::optional<int64_t> maximumFrames_;
  double charactersPerSecond_ = 0;
  int rateLine_ = -1;
  std::optional<Subtitle> previous_;
  std::string readable_;
  std::vector<SubtitleProblem> problems_;
};

}  // namespace

std::vector<SubtitleProblem> CheckSubtitles(const LineList& lines, LineRange range,
                                            const CheckLimits& limits, TextEncoding encoding,
                                            CheckProgress progress) {
  return Checker(lines, limits, encoding).Run(range, progress);
}

int64_t MinimumFrames(const CheckLimits& limits) {
  // 0.7 s at 25 fps is 17.5 frames and gives 18. A limit of 0 or less still gives 1, so a subtitle
  // of 0 frames is always too short.
  const double fewest = std::ceil(limits.minimumSeconds * RateOf(limits) - kFrameSlack);
  return fewest > 1 ? ToFrames(fewest) : 1;
}

int64_t ReadingFrames(std::string_view text, const CheckLimits& limits, TextEncoding encoding) {
  if (limits.charactersPerSecond <= 0)
    return 0;
  std::string readable;
  AppendReadableText(text, readable);
  const double characters = static_cast<double>(CountCharacters(readable, encoding));
  // Rounded up: a subtitle of these frames is never too fast.
  return ToFrames(std::ceil(characters * RateOf(limits) / limits.charactersPerSecond));
}

double FrameRateForChecks(std::optional<double> videoRate, const LineSource& lines) {
  if (videoRate && *videoRate > 0)
    return *videoRate;
  const std::optional<FrameRate> header = DocumentFrameRate(lines);
  return header ? header->ToDouble() : kDefaultRate;
}

}  // namespace klatkarz
