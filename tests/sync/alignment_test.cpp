#include "sync/alignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace klatkarz::audio {
namespace {

constexpr double kFilmRate = 24000.0 / 1001.0;

struct Utterance {
  int64_t startMs;
  int64_t endMs;
};

// A film's dialogue: utterances of 0.8-3 s with pauses of 0.4-4 s.
std::vector<Utterance> MakeDialogue(int64_t lengthMs, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> talk(800, 3000), pause(400, 4000);
  std::vector<Utterance> out;
  for (int64_t t = 2000 + pause(random); t + 3000 < lengthMs; t += pause(random)) {
    const int64_t end = t + talk(random);
    out.push_back({t, end});
    t = end;
  }
  return out;
}

// Speech steps of 10 ms, with a detector's stray errors: short blips in pauses and drop-outs.
std::vector<uint8_t> SpeechSteps(const std::vector<Utterance>& dialogue, int64_t lengthMs,
                                 unsigned seed) {
  std::vector<uint8_t> steps(static_cast<size_t>(lengthMs / 10), 0);
  for (const Utterance& u : dialogue)
    for (int64_t t = u.startMs / 10; t < u.endMs / 10; ++t)
      steps[t] = 1;
  std::mt19937 random(seed);
  std::uniform_int_distribution<size_t> where(0, steps.size() - 10);
  for (int i = 0; i < static_cast<int>(steps.size() / 200); ++i) {
    const size_t at = where(random);
    const uint8_t value = i % 2 ? 1 : 0;
    std::fill_n(steps.begin() + static_cast<long>(at), 8, value);
  }
  return steps;
}

// Subtitles as a person times them: up to 0.1 s early, 0.3-0.9 s after the speech.
std::vector<SubtitleSpan> TimeByHand(const std::vector<Utterance>& dialogue, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> early(0, 100), late(300, 900);
  std::vector<SubtitleSpan> out;
  for (size_t i = 0; i < dialogue.size(); ++i)
    out.push_back({dialogue[i].startMs - early(random), dialogue[i].endMs + late(random), i});
  return out;
}

struct Move {
  const char* name;
  double ratio;  // film time = ratio * subtitle time + offset
  double offsetMs;
  double cutAtMs;  // film time from which the offset grows by `cutMs` (0: no cut)
  double cutMs;
};

// Times of a release that needs `move` to fit the film.
std::vector<SubtitleSpan> Displace(std::vector<SubtitleSpan> spans, const Move& move) {
  for (SubtitleSpan& s : spans) {
    const double extra = move.cutAtMs > 0 && s.startMs >= move.cutAtMs ? move.cutMs : 0;
    const auto back = [&](int64_t ms) {
      return std::llround((static_cast<double>(ms) - move.offsetMs - extra) / move.ratio);
    };
    s.startMs = back(s.startMs);
    s.endMs = back(s.endMs);
  }
  return spans;
}

class AlignmentMoves : public ::testing::TestWithParam<Move> {};

TEST_P(AlignmentMoves, RestoresTheStartsWithinTwoFrames) {
  const Move& move = GetParam();
  constexpr int64_t kLength = 300'000;
  const auto dialogue = MakeDialogue(kLength, 11);
  const auto steps = SpeechSteps(dialogue, kLength, 12);
  auto truth = TimeByHand(dialogue, 13);
  auto given = Displace(truth, move);
  // Lines the other release would have before its own start do not exist there, nor lines of
  // a scene only this film has.
  for (size_t i = given.size(); i-- > 0;) {
    const bool addedScene = move.cutMs > 0 && truth[i].startMs >= move.cutAtMs &&
                            truth[i].startMs < move.cutAtMs + move.cutMs;
    if (given[i].startMs < 0 || addedScene) {
      given.erase(given.begin() + static_cast<long>(i));
      truth.erase(truth.begin() + static_cast<long>(i));
    }
  }

  const AlignmentResult result = AlignSubtitles(given, SpeechTrack{steps, 10});
  ASSERT_EQ(result.outcome, AlignmentOutcome::Matched) << "confidence " << result.confidence;
  EXPECT_DOUBLE_EQ(result.rateRatio, move.ratio);
  EXPECT_GE(result.confidence, 0.6);
  EXPECT_EQ(result.cuts.size(), move.cutAtMs > 0 ? 1u : 0u);
  if (move.cutAtMs > 0 && !result.cuts.empty()) {
    // The first line after the cut; the one just before it may lie on speech at both offsets.
    const auto after = std::find_if(truth.begin(), truth.end(), [&](const SubtitleSpan& s) {
      return s.startMs >= move.cutAtMs;
    });
    EXPECT_NEAR(static_cast<double>(result.cuts[0].firstSpan),
                static_cast<double>(after - truth.begin()), 1);
    EXPECT_NEAR(result.cuts[0].offsetSeconds * 1000 - result.offsetSeconds * 1000, move.cutMs, 80);
  }
  ASSERT_EQ(result.mapping.size(), truth.size());
  std::vector<double> errors;
  for (size_t i = 0; i < truth.size(); ++i) {
    ASSERT_EQ(result.mapping[i].line, truth[i].line);
    errors.push_back(std::abs(static_cast<double>(result.mapping[i].startMs - truth[i].startMs)));
  }
  std::sort(errors.begin(), errors.end());
  const double frame = 1000 / 25.0;
  EXPECT_LE(errors[errors.size() / 2], 2 * frame);
  EXPECT_LE(errors[errors.size() * 95 / 100], 3 * frame);
  // In their order, and no overlap the release did not have.
  for (size_t i = 0; i + 1 < truth.size(); ++i) {
    EXPECT_LE(result.mapping[i].startMs, result.mapping[i + 1].startMs) << "line " << i;
    if (given[i].endMs <= given[i + 1].startMs) {
      EXPECT_LE(result.mapping[i].endMs, result.mapping[i + 1].startMs) << "line " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, AlignmentMoves,
    ::testing::Values(
        Move{"Late", 1.0, 7300, 0, 0}, Move{"Early", 1.0, -125'000, 0, 0},
        Move{"FilmTo25", 25 / kFilmRate, 2000, 0, 0}, Move{"FilmTo24", 24 / kFilmRate, -900, 0, 0},
        Move{"From24To25", 25.0 / 24, 0, 0, 0}, Move{"From25ToFilm", kFilmRate / 25, 4000, 0, 0},
        Move{"From24ToFilm", kFilmRate / 24, 1500, 0, 0},
        Move{"From25To24", 24.0 / 25, -3000, 0, 0}, Move{"CutScene", 1.0, 2500, 150'000, 12'000},
        Move{"SceneMissing", 1.0, 1000, 120'000, -10'000},
        Move{"IntroAndRate", 25 / kFilmRate, 31'000, 90'000, -7'400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignmentTest, SubtitlesThatFitStayExactlyAsTheyAre) {
  constexpr int64_t kLength = 200'000;
  const auto dialogue = MakeDialogue(kLength, 21);
  const auto steps = SpeechSteps(dialogue, kLength, 22);
  // Off by less than two frames everywhere.
  auto given = Displace(TimeByHand(dialogue, 23), Move{"", 1.0, 30, 0, 0});
  const AlignmentResult result = AlignSubtitles(given, SpeechTrack{steps, 10});
  EXPECT_EQ(result.outcome, AlignmentOutcome::AlreadyFits);
  ASSERT_EQ(result.mapping.size(), given.size());
  for (size_t i = 0; i < given.size(); ++i) {
    EXPECT_EQ(result.mapping[i].startMs, given[i].startMs);
    EXPECT_EQ(result.mapping[i].endMs, given[i].endMs);
  }
}

TEST(AlignmentTest, AnotherFilmsSubtitlesDoNotMatch) {
  constexpr int64_t kLength = 300'000;
  const auto steps = SpeechSteps(MakeDialogue(kLength, 31), kLength, 32);
  for (unsigned seed : {33u, 34u, 35u}) {
    const auto other = TimeByHand(MakeDialogue(kLength, seed), seed);
    const AlignmentResult result = AlignSubtitles(other, SpeechTrack{steps, 10});
    EXPECT_EQ(result.outcome, AlignmentOutcome::NoMatch)
        << "seed " << seed << " confidence " << result.confidence;
    EXPECT_EQ(result.refusal, AlignmentRefusal::NoFit);
    for (size_t i = 0; i < other.size(); ++i)
      EXPECT_EQ(result.mapping[i].startMs, other[i].startMs);
  }
}

TEST(AlignmentTest, WithoutCutsOneOffsetHoldsForAll) {
  constexpr int64_t kLength = 300'000;
  const auto dialogue = MakeDialogue(kLength, 41);
  const auto steps = SpeechSteps(dialogue, kLength, 42);
  const auto given = Displace(TimeByHand(dialogue, 43), Move{"", 1.0, 2000, 200'000, 9000});
  AlignmentOptions options;
  options.allowCuts = false;
  const AlignmentResult result = AlignSubtitles(given, SpeechTrack{steps, 10}, options);
  ASSERT_EQ(result.outcome, AlignmentOutcome::Matched) << "confidence " << result.confidence;
  EXPECT_TRUE(result.cuts.empty());
  // One rate and one offset carry every line.
  for (size_t i = 0; i < given.size(); ++i)
    EXPECT_NEAR(
        static_cast<double>(result.mapping[i].startMs),
        static_cast<double>(given[i].startMs) * result.rateRatio + result.offsetSeconds * 1000, 1);
}

TEST(AlignmentTest, NothingToMatchLeavesTheTimes) {
  const std::vector<SubtitleSpan> spans = {{1000, 2000, 4}, {3000, 4000, 9}};
  const std::vector<uint8_t> silence(5000, 0);
  for (const SpeechTrack& track : {SpeechTrack{silence, 10}, SpeechTrack{{}, 10}}) {
    const AlignmentResult result = AlignSubtitles(spans, track);
    EXPECT_EQ(result.outcome, AlignmentOutcome::NoMatch);
    ASSERT_EQ(result.mapping.size(), 2u);
    EXPECT_EQ(result.mapping[1].line, 9u);
    EXPECT_EQ(result.mapping[1].startMs, 3000);
  }
}

// Audio that ends early (a truncated file) is not a cut: the lines keep their order and one
// offset, and those past the end are counted.
TEST(AlignmentTest, AudioEndingEarlyIsNoCut) {
  constexpr int64_t kLength = 300'000;
  const auto dialogue = MakeDialogue(kLength, 61);
  auto steps = SpeechSteps(dialogue, kLength, 62);
  steps.resize(90'000 / 10);
  const auto given = Displace(TimeByHand(dialogue, 63), Move{"", 1.0, 2000, 0, 0});
  const AlignmentResult result = AlignSubtitles(given, SpeechTrack{steps, 10});
  ASSERT_EQ(result.outcome, AlignmentOutcome::Matched) << "confidence " << result.confidence;
  EXPECT_TRUE(result.cuts.empty());
  EXPECT_NEAR(result.offsetSeconds, 2.0, 0.08);
  size_t past = 0;
  for (size_t i = 0; i < given.size(); ++i) {
    past += result.mapping[i].startMs >= 90'000;
    if (i > 0) {
      EXPECT_LE(result.mapping[i - 1].startMs, result.mapping[i].startMs);
    }
  }
  EXPECT_EQ(result.linesPastAudio, past);
  EXPECT_GT(past, 0u);
}

// A film whose scenes repeat: the lines of the first scene fit each repeat alike, and the
// smallest move wins.
TEST(AlignmentTest, RepeatedScenesTakeTheSmallestMove) {
  constexpr int64_t kScene = 120'000;
  const auto dialogue = MakeDialogue(kScene, 71);
  const auto scene = SpeechSteps(dialogue, kScene, 72);
  std::vector<uint8_t> film;
  for (int repeat = 0; repeat < 5; ++repeat)
    film.insert(film.end(), scene.begin(), scene.end());
  auto given = Displace(TimeByHand(dialogue, 73), Move{"", 1.0, -2470, 0, 0});
  given.erase(std::remove_if(given.begin(), given.end(),
                             [](const SubtitleSpan& s) { return s.startMs < 0; }),
              given.end());
  const AlignmentResult result = AlignSubtitles(given, SpeechTrack{film, 10});
  ASSERT_EQ(result.outcome, AlignmentOutcome::Matched) << "confidence " << result.confidence;
  EXPECT_NEAR(result.offsetSeconds, -2.47, 0.08);
  EXPECT_TRUE(result.cuts.empty());
}

// A refusal says what kept the fit back: too few lines, too little speech heard, or speech heard
// everywhere (a background taken for it).
TEST(AlignmentTest, RefusalsSayWhy) {
  constexpr int64_t kLength = 300'000;
  const auto dialogue = MakeDialogue(kLength, 51);
  const auto steps = SpeechSteps(dialogue, kLength, 52);
  const auto lines = Displace(TimeByHand(dialogue, 53), Move{"", 1.0, 2000, 0, 0});
  std::vector<uint8_t> sparse(steps.size(), 0);
  for (size_t i = 0; i < sparse.size(); i += 4000)
    std::fill_n(sparse.begin() + static_cast<long>(i), 100, 1);
  // A beat heard as speech, the dialogue lost under it.
  std::vector<uint8_t> everywhere(steps.size(), 0);
  for (size_t i = 0; i < everywhere.size(); ++i)
    everywhere[i] = i % 50 < 42;
  struct Case {
    const char* name;
    std::vector<SubtitleSpan> spans;
    const std::vector<uint8_t>& speech;
    AlignmentRefusal refusal;
  };
  const Case cases[] = {
      {"one line", {lines[3]}, steps, AlignmentRefusal::TooFewLines},
      {"two lines", {lines[3], lines[4]}, steps, AlignmentRefusal::TooFewLines},
      {"little speech", lines, sparse, AlignmentRefusal::LittleSpeech},
      {"speech everywhere", lines, everywhere, AlignmentRefusal::SpeechEverywhere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AlignmentResult result = AlignSubtitles(c.spans, SpeechTrack{c.speech, 10});
    EXPECT_EQ(result.outcome, AlignmentOutcome::NoMatch);
    EXPECT_EQ(result.refusal, c.refusal);
    ASSERT_EQ(result.mapping.size(), c.spans.size());
    for (size_t i = 0; i < c.spans.size(); ++i)
      EXPECT_EQ(result.mapping[i].startMs, c.spans[i].startMs);
  }
  // The right lines on the right speech are taken, and nothing is said against them.
  const AlignmentResult right = AlignSubtitles(lines, SpeechTrack{steps, 10});
  EXPECT_EQ(right.outcome, AlignmentOutcome::Matched);
  EXPECT_EQ(right.refusal, AlignmentRefusal::None);
  EXPECT_NEAR(right.speechShare, 0.45, 0.2);
}

}  // namespace
}  // namespace klatkarz::audio
