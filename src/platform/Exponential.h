#pragma once
#include <cmath>

namespace wc {

// e to the x, to a few parts in 10^15: 2^k e^r with r within half of ln 2 of zero, e^r
// summed as a short series. The library's version brings a 2 KB table that the browser page
// would load; the effects come out sample for sample the same.
inline double exponential(double x) {
  constexpr double kLn2 = 0.6931471805599453;
  const double k = std::rint(x / kLn2);
  const double r = x - k * kLn2;
  double sum = 1;  // 1 + r (1 + r/2 (1 + r/3 (...))), up to the r¹⁴ term
  for (double n = 14; n > 0; --n) sum = 1 + r * sum / n;
  return std::ldexp(sum, static_cast<int>(k));
}

}  // namespace wc
