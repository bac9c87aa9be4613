#include "solver/portable_trig.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace tintrail::solver {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Taylor series on [−π/4, π/4] in double, by Horner's rule with every step
// rounded on its own (the solver is built without fused multiply-adds).
// The first term left out is below 1e-19 there, far under a float's step,
// so only the last rounding to float shows.
double sinSeries(double x) {
  const double x2 = x * x;
  double s = 1.0;
  for (int k = 17; k >= 3; k -= 2) s = 1.0 - x2 / static_cast<double>(k * (k - 1)) * s;
  return x * s;
}

double cosSeries(double x) {
  const double x2 = x * x;
  double c = 1.0;
  for (int k = 18; k >= 2; k -= 2) c = 1.0 - x2 / static_cast<double>(k * (k - 1)) * c;
  return c;
}

SinCos computeSinCos(float degrees) {
  if (!std::isfinite(degrees)) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  // In degrees the reduction is exact: fmod is, and so are the steps of 90
  // taken off and the turn about 45 (Sterbenz), leaving 0 to 45 degrees.
  double d = std::fmod(static_cast<double>(degrees), 360.0);
  if (d < 0.0) d += 360.0;
  const int quarter = static_cast<int>(d / 90.0);
  double r = d - 90.0 * static_cast<double>(quarter);
  const bool over = r > 45.0;
  if (over) r = 90.0 - r;
  const double x = r * (kPi / 180.0);
  double s = sinSeries(x), c = cosSeries(x);
  if (over) std::swap(s, c);
  switch (quarter & 3) {
    case 1: s = std::exchange(c, -s); break;
    case 2: s = -s; c = -c; break;
    case 3: c = std::exchange(s, -c); break;
    default: break;
  }
  // + 0 turns a −0 into 0.
  return {static_cast<float>(s) + 0.f, static_cast<float>(c) + 0.f};
}

}  // namespace

SinCos sinCosDegrees(float degrees) {
  // The pieces ask for the same angles over and over (a wall's turn for
  // every point of every route, a sweeper's at each step of every drive):
  // answers are remembered by the angle's bits, per thread.
  struct Known {
    uint32_t bits = 0;
    bool set = false;
    SinCos value;
  };
  constexpr int kBits = 10;
  thread_local std::array<Known, size_t{1} << kBits> known{};
  // memcpy, not std::bit_cast: the browser build's C++ library has none.
  uint32_t bits;
  static_assert(sizeof bits == sizeof degrees);
  std::memcpy(&bits, &degrees, sizeof bits);
  Known& k = known[(bits * 2654435761u) >> (32 - kBits)];
  if (!k.set || k.bits != bits) k = {bits, true, computeSinCos(degrees)};
  return k.value;
}

}  // namespace tintrail::solver
