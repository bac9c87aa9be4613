// log2 with + − × ÷ only: the same result on every build. The platform's
// log2 may differ in the last bit from library to library, and the
// difficulty it feeds decides which generated levels are kept.
#pragma once
#include <cmath>

namespace tintrail::solver {

inline double portableLog2(double x) {
  if (!(x > 0.0)) return 0.0;
  int e = 0;
  double m = std::frexp(x, &e);  // exact: x = m · 2^e, m in [0.5, 1)
  if (m < 0.70710678118654752) {
    m *= 2.0;
    --e;
  }
  // ln m = 2 atanh(z), z = (m − 1)/(m + 1), |z| < 0.172: the series converges fast.
  const double z = (m - 1.0) / (m + 1.0), z2 = z * z;
  double term = z, sum = 0.0;
  for (int k = 1; k < 40; k += 2) {
    sum += term / static_cast<double>(k);
    term *= z2;
  }
  return static_cast<double>(e) + 2.0 * sum / 0.69314718055994531;
}

}  // namespace tintrail::solver
