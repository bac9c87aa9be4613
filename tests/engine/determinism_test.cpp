// Same seed and same input give the same state, every run.
#include <gtest/gtest.h>

#include <sstream>

#include "harness.h"

using namespace eng;

namespace {

std::string snapshot(World& w) {
  std::ostringstream s;
  w.forEachObject([&](GameObject& o) {
    s << o.path() << ' ' << o.position().x << ' ' << o.position().y << ' ' << o.localRotation << '\n';
  });
  return s.str();
}

std::string runDemo(uint64_t seed) {
  testing_support::Harness h;
  App::seed(seed);
  h.engine->content.loadSceneList();
  h.engine->scenes.loadNow("demo");
  std::ostringstream draws;
  for (int i = 0; i < 90; ++i) {
    h.step();
    draws << App::randomRange(0, 1000) << ',';
  }
  return snapshot(h.engine->world) + draws.str();
}

TEST(Determinism, TheDemoRunsTheSameTwice) {
  std::string a = runDemo(42), b = runDemo(42), c = runDemo(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);  // the draws differ with the seed
}

TEST(Determinism, RandomRangeIsHalfOpenAndSafeOnEmptyRanges) {
  App::seed(7);
  for (int i = 0; i < 1000; ++i) {
    int v = App::randomRange(10, 70);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 70);
  }
  EXPECT_EQ(App::randomRange(5, 5), 5);
  EXPECT_EQ(App::randomRange(5, 1), 5);
}

}  // namespace
