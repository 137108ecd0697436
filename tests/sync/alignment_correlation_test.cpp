#include "sync/alignment_correlation.h"

#include <gtest/gtest.h>

#include <random>

namespace klatkarz::audio {
namespace {

// The transform must agree with the sum written out, lag by lag, at both ends of the range.
TEST(CrossCorrelateTest, AgreesWithDirectSum) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1, 1);
  for (const auto& [sizeA, sizeB] : {std::pair{5, 9}, {17, 3}, {64, 64}, {1, 1}}) {
    std::vector<double> a(sizeA), b(sizeB);
    for (double& x : a)
      x = value(random);
    for (double& x : b)
      x = value(random);
    const int64_t minLag = sizeA + 2;
    const int64_t maxLag = sizeB + 2;
    const std::vector<double> result = CrossCorrelate(a, b, minLag, maxLag);
    ASSERT_EQ(result.size(), static_cast<size_t>(minLag + maxLag + 1));
    for (int64_t lag = -minLag; lag <= maxLag; ++lag) {
      double expected = 0;
      for (int64_t k = 0; k < sizeA; ++k)
        if (k + lag >= 0 && k + lag < sizeB)
          expected += a[k] * b[k + lag];
      EXPECT_NEAR(result[lag + minLag], expected, 1e-9) << sizeA << "x" << sizeB << " lag " << lag;
    }
  }
}

}  // namespace
}  // namespace klatkarz::audio
