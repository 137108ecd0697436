/*
 * Checks frame rates kept as exact fractions and the conversions between frames and clock ticks
 * built on them. Typed text or a double becomes a rate first, and the conversion tests then feed
 * that rate to FrameToTicks, TicksToFrame and RescaleFrame. Tables pin single results, above all
 * at halves and at the 32-bit limits. Long loops then convert there and back, to show at which
 * rates a tick unit loses no frame.
 */
#include "model/frame_rate.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace klatkarz {
namespace {

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
// refused text the test goes on with the default rate, so the first failure reported is the one to
// look at.
FrameRate Rate(const char* text) {
  const auto rate = FrameRate::Parse(text);
  EXPECT_TRUE(rate.has_value()) << text;
  return rate.value_or(FrameRate{});
}

const char* const kUsualRates[] = {"23.976", "24", "25", "29.97", "30"};

// The digits without the separator form the numerator and a power of ten the denominator. Trailing
// zeros of the fraction go, but other common factors stay: "12.50" gives 125/10, not 25/2. A comma
// counts as a point, and outer spaces are skipped.
TEST(FrameRateParse, TakesTheTypedValueExactly) {
  struct Case {
    const char* text;
    int64_t numerator;
    int64_t denominator;
    const char* shown;
  };
  const Case cases[] = {
      {"23.976", 23976, 1000, "23.976"},
      {"25", 25, 1, "25"},
      {"25.000", 25, 1, "25"},
      {" 29,97 ", 2997, 100, "29.97"},
      {"12.50", 125, 10, "12.5"},
      {"0.5", 5, 10, "0.5"},
      {".5", 5, 10, "0.5"},
      {"1000", 1000, 1, "1000"},
      {"23.976000001", 23976000001, 1000000000, "23.976000001"},
      {"30.05", 3005, 100, "30.05"},
  };
  for (const Case& c : cases) {
    const auto rate = FrameRate::Parse(c.text);
    ASSERT_TRUE(rate.has_value()) << c.text;
    EXPECT_EQ(rate->numerator, c.numerator) << c.text;
    EXPECT_EQ(rate->denominator, c.denominator) << c.text;
    EXPECT_EQ(rate->ToText(), c.shown) << c.text;
  }
}

// Ten decimals are refused where nine pass above, and 1000001 is just over the highest rate,
// 1000000. A space inside the number refuses it, unlike one around it.
TEST(FrameRateParse, RefusesWhatIsNotAPositiveDecimal) {
  for (const char* text : {"", " ", "0", "0.000", "-25", "+25", "25fps", "2 5", "1e3", "25..0", ".",
                           "23.9760000001", "1000001", "abc"})
    EXPECT_FALSE(FrameRate::Parse(text).has_value()) << '"' << text << '"';
}

// The argument is a minimum that pads with zeros; it neither rounds nor cuts, so 12.05 asked for
// one decimal keeps both.
TEST(FrameRateText, WritesAtLeastTheDecimalsAsked) {
  struct Case {
    const char* rate;
    int decimals;
    const char* shown;
  };
  const Case cases[] = {
      {"25", 3, "25.000"},   {"29.97", 3, "29.970"},    {"23.976", 3, "23.976"},
      {"0.5", 3, "0.500"},   {"23.9765", 3, "23.9765"},  // never shortened
      {"12.05", 1, "12.05"}, {"25", 0, "25"},           {"14.998", 3, "14.998"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rate(c.rate).ToText(c.decimals), c.shown) << c.rate << " " << c.decimals;
}

TEST(FrameRateNearest, RoundsToThreeDecimals) {
  struct Case {
    double value;
    const char* rate;
  };
  const Case cases[] = {
      {24000.0 / 1001.0, "23.976"},
      {30000.0 / 1001.0, "29.97"},
      {25.0, "25"},
      {24.99951, "25"},
      {24.9994, "24.999"},
      {static_cast<float>(23.976), "23.976"},  // the dialog's single-precision rate
      {0.0001, "0.001"},                       // a positive rate never becomes 0
      {5e9, "1000000"},
  };
  for (const Case& c : cases) {
    const auto rate = FrameRate::Nearest(c.value);
    ASSERT_TRUE(rate.has_value()) << c.value;
    EXPECT_EQ(*rate, Rate(c.rate)) << c.value;  // also in lowest terms, as Parse makes it
  }
  for (double value : {0.0, -25.0, std::nan(""), static_cast<double>(INFINITY)})
    EXPECT_FALSE(FrameRate::Nearest(value).has_value()) << value;
}

// A tick count is frame * ticksPerSecond / rate, with halves going toward positive infinity. One
// frame at 16 a second lasts 62.5 ms, so frame 1 gives 63 but frame -1 gives -62: the results do
// not mirror around zero.
TEST(FrameTime, RoundsToTheNearestHalvesUp) {
  struct Case {
    const char* rate;
    int64_t frame;
    int64_t ticksPerSecond;
    int64_t ticks;
  };
  const Case cases[] = {
      {"25", 37, 1000, 1480},
      {"23.976", 1, 1000, 42},           // 41.708
      {"23.976", 23976, 1000, 1000000},  // exactly 1000 s: the typed value, not 24000/1001
      {"29.97", 1, 1000, 33},            // 33.367
      {"16", 1, 1000, 63},               // 62.5 rounds up
      {"16", -1, 1000, -62},             // -62.5 rounds up too
      {"16", -3, 1000, -187},            // -187.5
      {"24", 12, 10, 5},
      {"25", 2, 10, 1},                    // 0.8
      {"25", 1, 10, 0},                    // 0.4
      {"25", -1, 10, 0},                   // -0.4
      {"25", -2, 10, -1},                  // -0.8
      {"25", 3, 10, 1},                    // 1.2
      {"25", 90000000, 1000, 3600000000},  // 1000 hours
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameToTicks(c.frame, c.ticksPerSecond, Rate(c.rate)), c.ticks)
        << c.rate << " frame " << c.frame;
}

// The inverse is ticks * rate / ticksPerSecond: 1020 ms at 25 is 25.5 frames, hence 26.
TEST(FrameTime, TimesToFramesRoundTheSameWay) {
  struct Case {
    const char* rate;
    int64_t ticks;
    int64_t ticksPerSecond;
    int32_t frame;
  };
  const Case cases[] = {
      {"25", 1020, 1000, 26},    // 25.5 rounds up
      {"25", -1020, 1000, -25},  // -25.5 rounds up
      {"25", 1019, 1000, 25},
      {"23.976", 1000, 1000, 24},  // 23.976
      {"23.976", 1000000, 1000, 23976},
      {"25", 1, 10, 3},       // 2.5
      {"25", -1, 10, -2},     // -2.5
      {"29.97", 10, 10, 30},  // 29.97
  };
  for (const Case& c : cases)
    EXPECT_EQ(TicksToFrame(c.ticks, c.ticksPerSecond, Rate(c.rate)), c.frame)
        << c.rate << " ticks " << c.ticks;
}

TEST(FrameTime, FramesOutsideThirtyTwoBitsAreRefused) {
  // At 25 a frame lasts 40 ms, so 40 ms beyond the last 32-bit frame is exactly one frame too
  // many. The int64_t braces keep the products from overflowing int.
  EXPECT_FALSE(TicksToFrame(int64_t{INT32_MAX} * 40 + 40, 1000, Rate("25")).has_value());
  EXPECT_FALSE(TicksToFrame(int64_t{INT32_MIN} * 40 - 40, 1000, Rate("25")).has_value());
  EXPECT_EQ(TicksToFrame(int64_t{INT32_MAX} * 40, 1000, Rate("25")), INT32_MAX);
  EXPECT_EQ(TicksToFrame(int64_t{INT32_MIN} * 40, 1000, Rate("25")), INT32_MIN);
}

std::vector<int64_t> SampleFrames() {
  std::vector<int64_t> frames;
  for (int64_t f = -3000; f <= 3000; ++f)
    frames.push_back(f);
  // Steps grow by about half each time (3001, 4508, 6769), which reaches large frames without
  // testing each one.
  for (int64_t f = 3001; f < 20000000; f = f * 3 / 2 + 7)
    frames.push_back(f);
  frames.push_back(INT32_MAX);
  frames.push_back(INT32_MIN);
  return frames;
}

// Rounding to a millisecond shifts a moment by at most 0.5 ms. Up to 1000 frames a second that is
// no more than half a frame, so rounding back finds the same frame.
TEST(FrameTime, MillisecondsGiveBackEveryFrameUpToAThousandFramesASecond) {
  std::vector<const char*> rates(std::begin(kUsualRates), std::end(kUsualRates));
  for (const char* extra : {"1", "7.5", "59.94", "120", "999.999", "1000"})
    rates.push_back(extra);
  for (const char* text : rates) {
    const FrameRate rate = Rate(text);
    for (int64_t f : SampleFrames())
      ASSERT_EQ(TicksToFrame(FrameToTicks(f, 1000, rate), 1000, rate), f) << text << " " << f;
  }
}

TEST(FrameTime, MillisecondsCannotHoldEveryFrameAboveAThousand) {
  // The limit above is real: two frames share a millisecond at 2000 frames a second.
  const FrameRate rate = Rate("2000");
  // Frame 1 lies at 0.5 ms and rounds up to 1, where frame 2 lies exactly. Going back, 1 ms gives
  // frame 2.
  EXPECT_EQ(FrameToTicks(1, 1000, rate), FrameToTicks(2, 1000, rate));
  EXPECT_NE(TicksToFrame(FrameToTicks(1, 1000, rate), 1000, rate), 1);
}

// Here the trip starts from the tick. At 10 frames a second or more, neighbouring frames are at
// most a tenth apart, so the frame nearest to a tenth rounds back to that tenth.
TEST(FrameTime, TenthsGiveBackEveryTenthAtTenFramesASecondOrMore) {
  std::vector<const char*> rates(std::begin(kUsualRates), std::end(kUsualRates));
  rates.push_back("10");
  for (const char* text : rates) {
    const FrameRate rate = Rate(text);
    for (int64_t tenths = -5000; tenths <= 500000; ++tenths) {
      const auto frame = TicksToFrame(tenths, 10, rate);
      ASSERT_TRUE(frame.has_value());
      ASSERT_EQ(FrameToTicks(*frame, 10, rate), tenths) << text << " " << tenths;
    }
  }
}

TEST(FrameTime, TenthsGiveBackEveryFrameAtTenFramesASecondOrLess) {
  for (const char* text : {"10", "7.5", "2", "0.5"}) {
    const FrameRate rate = Rate(text);
    for (int64_t f = -3000; f <= 300000; ++f)
      ASSERT_EQ(TicksToFrame(FrameToTicks(f, 10, rate), 10, rate), f) << text << " " << f;
  }
}

TEST(FrameTime, TenthsAtUsualRatesComeBackAsTheNearestFrame) {
  for (const char* text : kUsualRates) {
    const FrameRate rate = Rate(text);
    for (int64_t f = -3000; f <= 30000; ++f) {
      // The bound adds two roundings: up to 0.05 s to the tenth, which is rate / 20 frames, and up
      // to half a frame on the way back. At 25 that is 1.25 + 0.5, so the result may be one frame
      // off.
      const int64_t back = *TicksToFrame(FrameToTicks(f, 10, rate), 10, rate);
      // Half a tenth each way, in frames.
      ASSERT_LE(std::abs(static_cast<double>(back - f)), rate.ToDouble() / 20 + 0.5)
          << text << " " << f;
    }
  }
}

// The new frame is frame * to / from, rounded with halves up: 100 * 23.976 / 25 is 95.904, hence
// 96. A result beyond 32 bits stops at the nearest limit, as the last two cases show, where
// TicksToFrame gives no value.
TEST(RescaleFrame, KeepsTheMomentOfEachFrame) {
  struct Case {
    const char* from;
    const char* to;
    int32_t frame;
    int32_t result;
  };
  const Case cases[] = {
      {"25", "23.976", 25, 24},   // 23.976
      {"25", "23.976", 100, 96},  // 95.904
      {"23.976", "25", 24, 25},   // 25.025
      {"23.976", "25", 23976, 25000},
      {"25", "50", 7, 14},
      {"50", "25", 7, 4},    // 3.5 rounds up
      {"50", "25", -7, -3},  // -3.5 rounds up
      {"30", "29.97", 30000, 29970},
      {"25", "25", 12345, 12345},
      {"1", "1000", INT32_MAX, INT32_MAX},
      {"1", "1000", INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RescaleFrame(c.frame, Rate(c.from), Rate(c.to)), c.result)
        << c.from << " -> " << c.to << " frame " << c.frame;
}

}  // namespace
}  // namespace klatkarz
