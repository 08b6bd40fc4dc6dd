#pragma once
#include <cmath>

namespace wc {

// The sine of x radians, to about 1e-11: folded onto a quarter turn and summed as a short
// series. The library's sine carries a reduction for huge angles that the game never
// needs and the browser page would load.
inline double sine(double x) {
  constexpr double kPi = 3.141592653589793;
  x -= 2 * kPi * std::rint(x / (2 * kPi));  // now within half a turn of zero
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  const double x2 = x * x;
  double sum = 1;  // x (1 - x²/(2·3) (1 - x²/(4·5) (1 - ...))), up to the x¹⁵ term
  for (double k = 14; k > 0; k -= 2) sum = 1 - x2 * sum / (k * (k + 1));
  return x * sum;
}

}  // namespace wc
