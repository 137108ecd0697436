#pragma once

#include <cstdint>
#include <vector>

namespace klatkarz::audio {

// Cross-correlation of two real signals by FFT: result[lag] = sum_k a[k] * b[k + lag] for lags
// from -minLag to +maxLag (result index lag + minLag). Terms outside either signal count as zero.
std::vector<double> CrossCorrelate(const std::vector<double>& a, const std::vector<double>& b,
                                   int64_t minLag, int64_t maxLag);

}  // namespace klatkarz::audio
