// The solver's own sine and cosine: correctly rounded against the library's
// double ones over a sweep of angles, exact where the answer is, and the
// same bits as pinned (the browser build compares its bits with the native
// build's through tintrail-generator-digests).
#include <gtest/gtest.h>

#include <cmath>

#include "solver/portable_trig.h"

using tintrail::solver::sinCosDegrees;

namespace {
constexpr double kPi = 3.14159265358979323846;
float step(float v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }
}  // namespace

TEST(PortableTrig, WithinAFloatStepOfTheLibraryAndMostlyRoundedAlike) {
  int roundedOtherwise = 0, angles = 0;
  for (int i = -400000; i <= 400000; ++i) {
    const float d = static_cast<float>(i) * 0.0173f;
    const double dd = std::fmod(static_cast<double>(d), 360.0);
    if (std::fmod(dd, 90.0) == 0.0) continue;  // there the library's π is off; see the next test
    const double s = std::sin(dd * kPi / 180.0), c = std::cos(dd * kPi / 180.0);
    const auto t = sinCosDegrees(d);
    ASSERT_LE(std::fabs(t.sin - s), step(static_cast<float>(s))) << d;
    ASSERT_LE(std::fabs(t.cos - c), step(static_cast<float>(c))) << d;
    roundedOtherwise += (t.sin != static_cast<float>(s)) + (t.cos != static_cast<float>(c));
    ++angles;
  }
  // Where the double result sits within its own error of a float halfway.
  EXPECT_LE(roundedOtherwise, angles / 10000);
}

TEST(PortableTrig, ExactAtQuarterTurnsAndSymmetric) {
  const struct {
    float degrees, sin, cos;
  } quarters[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {360, 0, 1}, {-90, -1, 0}, {-180, 0, -1}, {3600, 0, 1}, {-450, -1, 0}};
  for (const auto& q : quarters) {
    const auto t = sinCosDegrees(q.degrees);
    EXPECT_EQ(t.sin, q.sin) << q.degrees;
    EXPECT_EQ(t.cos, q.cos) << q.degrees;
    EXPECT_FALSE((t.sin == 0.f && std::signbit(t.sin)) || (t.cos == 0.f && std::signbit(t.cos))) << "-0 at " << q.degrees;
  }
  EXPECT_EQ(sinCosDegrees(30.f).sin, 0.5f);
  EXPECT_EQ(sinCosDegrees(60.f).cos, 0.5f);
  for (float d : {0.375f, 12.5f, 44.75f, 77.f, 133.25f, 251.5f}) {  // 90 − d exact in float
    EXPECT_EQ(sinCosDegrees(-d).sin, -sinCosDegrees(d).sin) << d;
    EXPECT_EQ(sinCosDegrees(-d).cos, sinCosDegrees(d).cos) << d;
    EXPECT_EQ(sinCosDegrees(90.f - d).cos, sinCosDegrees(d).sin) << d;
  }
  EXPECT_TRUE(std::isnan(sinCosDegrees(INFINITY).sin));
  EXPECT_TRUE(std::isnan(sinCosDegrees(NAN).cos));
}

TEST(PortableTrig, PinnedBits) {
  const struct {
    float degrees, sin, cos;
  } table[] = {
      {0.1f, 0x1.c98702p-10f, 0x1.ffffccp-1f},     {1.f, 0x1.1df0b2p-6f, 0x1.ffec0ap-1f},
      {22.5f, 0x1.87de2ap-2f, 0x1.d906bcp-1f},     {44.99f, 0x1.69f9bap-1f, 0x1.6a1a12p-1f},
      {45.f, 0x1.6a09e6p-1f, 0x1.6a09e6p-1f},      {89.9f, 0x1.ffffccp-1f, 0x1.c98538p-10f},
      {123.456f, 0x1.ab2a9ap-1f, -0x1.1a4388p-1f}, {200.f, -0x1.5e3a88p-2f, -0x1.e11f64p-1f},
      {315.f, -0x1.6a09e6p-1f, 0x1.6a09e6p-1f},    {-17.25f, -0x1.2fa898p-2f, 0x1.e8f86p-1f},
      {-359.9f, 0x1.c98e28p-10f, 0x1.ffffccp-1f},  {720.5f, 0x1.1df37cp-7f, 0x1.fffb02p-1f},
      {36000.75f, 0x1.aceb7cp-7f, 0x1.fff4c6p-1f}, {1.0e7f, -0x1.f838b8p-1f, 0x1.63a1a8p-3f},
  };
  for (const auto& r : table) {
    const auto t = sinCosDegrees(r.degrees);
    EXPECT_EQ(t.sin, r.sin) << r.degrees;
    EXPECT_EQ(t.cos, r.cos) << r.degrees;
  }
}
