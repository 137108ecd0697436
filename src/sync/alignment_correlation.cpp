#include "sync/alignment_correlation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace klatkarz::audio {
namespace {

using Complex = std::complex<double>;

// In-place iterative radix-2 transform; `inverse` leaves the result unscaled.
void Transform(std::vector<Complex>& data, bool inverse) {
  const size_t n = data.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j)
      std::swap(data[i], data[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
    const size_t half = len / 2;
    // Twiddles computed directly per stage keep the error flat on long transforms.
    std::vector<Complex> twiddle(half);
    for (size_t k = 0; k < half; ++k)
      twiddle[k] = std::polar(1.0, angle * static_cast<double>(k));
    for (size_t start = 0; start < n; start += len) {
      for (size_t k = 0; k < half; ++k) {
        const Complex u = data[start + k];
        const Complex v = data[start + k + half] * twiddle[k];
        data[start + k] = u + v;
        data[start + k + half] = u - v;
      }
    }
  }
}

}  // namespace

std::vector<double> CrossCorrelate(const std::vector<double>& a, const std::vector<double>& b,
                                   int64_t minLag, int64_t maxLag) {
  std::vector<double> result(static_cast<size_t>(minLag + maxLag + 1), 0.0);
  if (a.empty() || b.empty())
    return result;
  size_t n = 1;
  while (n < a.size() + b.size())
    n <<= 1;
  // Both real signals go through one complex transform: a in the real part, b in the imaginary.
  std::vector<Complex> packed(n);
  for (size_t i = 0; i < a.size(); ++i)
    packed[i].real(a[i]);
  for (size_t i = 0; i < b.size(); ++i)
    packed[i].imag(b[i]);
  Transform(packed, false);
  std::vector<Complex> product(n);
  for (size_t k = 0; k < n; ++k) {
    const Complex x = packed[k];
    const Complex y = std::conj(packed[(n - k) & (n - 1)]);
    const Complex fa = (x + y) * 0.5;
    const Complex fb = (x - y) * Complex(0, -0.5);
    product[k] = std::conj(fa) * fb;
  }
  Transform(product, true);
  const double scale = 1.0 / static_cast<double>(n);
  const auto sizeA = static_cast<int64_t>(a.size());
  const auto sizeB = static_cast<int64_t>(b.size());
  for (int64_t lag = -minLag; lag <= maxLag; ++lag) {
    // Lags where the signals cannot meet stay zero instead of reading wrapped-around terms.
    if (lag <= -sizeA || lag >= sizeB)
      continue;
    const size_t index = static_cast<size_t>((lag % static_cast<int64_t>(n) + n) % n);
    result[static_cast<size_t>(lag + minLag)] = product[index].real() * scale;
  }
  return result;
}

}  // namespace klatkarz::audio
