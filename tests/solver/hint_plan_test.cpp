// Hints: plans with a wide margin that agree with the paths already drawn,
// and that a hand with some error can follow.
#include "build_info.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "fixtures.h"
#include "solver/hint_plan.h"

using namespace tintrail::solver;
using fixtures::Builder;

namespace {

std::string levelPath(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/levels/level_%02d.json", n);
  return std::string(TINTRAIL_SOURCE_CONTENT) + name;
}

// What the game lays for a drag through `points`: a dot wherever the finger
// is more than 0.6 from the last dot, over the ground only (taking the
// balls, spots and coins as points the finger may cross is close enough
// here: the error is small next to their size).
std::vector<Vec2> laidDots(const LevelModel& l, const std::vector<Vec2>& points) {
  std::vector<Vec2> dots;
  for (Vec2 p : points) {
    if (!l.ground->contains(p)) continue;
    bool onThing = false;
    for (const auto& b : l.balls) onThing |= Vec2::distance(p, b.position) < b.radius;
    for (const auto& s : l.spots) onThing |= Vec2::distance(p, s.position) < s.radius;
    for (const auto& c : l.coins) onThing |= Vec2::distance(p, c.position) < c.radius;
    if (onThing) continue;
    if (dots.empty() || Vec2::distance(p, dots.back()) > l.dotSpacing) dots.push_back(p);
  }
  return dots;
}

// Plays a level by hints only, ball after ball, each drawn with up to
// `error` off in x and y at every finger point; true when the drive wins.
bool followHints(const LevelModel& l, float error, std::mt19937& rng) {
  Routes routes = buildRoutes(l);
  DrawnPaths drawn(l.balls.size());
  std::uniform_real_distribution<float> off(-error, error);
  for (size_t b = 0; b < l.balls.size(); ++b) {
    Hint h = planHint(l, routes, drawn);
    if (!h.found) return false;
    std::vector<Vec2> route = hintRoute(l, h, static_cast<int>(b));
    std::vector<Vec2> finger(route.begin() + 1, route.end() - 1);
    for (Vec2& p : finger) p = p + Vec2{off(rng), off(rng)};
    drawn[b] = laidDots(l, finger);
  }
  std::vector<std::vector<Vec2>> dots;
  for (auto& d : drawn) dots.push_back(*d);
  return simulateDrive(l, dots).won;
}

}  // namespace

TEST(Hint, KeepsTheWidestMarginTheLevelAllows) {
  Builder b;
  b.pair(CarColor::Red, {-3, -5}, {-3, 4}).pair(CarColor::Blue, {3, -5}, {3, 4});
  Hint h = planHint(b.level, buildRoutes(b.level), {});
  ASSERT_TRUE(h.found) << h.reason;
  EXPECT_EQ(h.margin, 0.5f);
  EXPECT_GE(h.plan.drive.minClearance, 0.5f - 1e-4f);
  std::vector<Vec2> route = hintRoute(b.level, h, 1);
  ASSERT_GE(route.size(), 2u);
  EXPECT_EQ(route.front(), (Vec2{3, -5}));
  EXPECT_EQ(route.back(), (Vec2{3, 4}));
}

TEST(Hint, SolvesForTheRestAroundWhatIsDrawn) {
  // Straight across each other: one of the two must wait or go round. Red
  // is drawn straight, so Blue's hint must make room for it.
  Builder b;
  b.pair(CarColor::Red, {-4, 0}, {4, 0}).pair(CarColor::Blue, {0, -5}, {0, 5});
  Routes routes = buildRoutes(b.level);
  std::vector<Vec2> redStraight;
  for (float x = -3.2f; x < 3.5f; x += 0.8f) redStraight.push_back({x, 0});
  DrawnPaths drawn{redStraight, std::nullopt};
  Hint h = planHint(b.level, routes, drawn);
  ASSERT_TRUE(h.found) << h.reason;
  ASSERT_EQ(h.plan.balls.size(), 2u);
  EXPECT_EQ(h.plan.balls[0].finger, redStraight);  // the drawn path, as drawn
  EXPECT_TRUE(h.plan.drive.won);
}

TEST(Hint, SaysSoWhenNothingWinsFromThePathsDrawn) {
  // Red and Yellow are drawn head on along the same line: whatever Blue
  // does, the level is lost.
  Builder b;
  b.pair(CarColor::Red, {-4, 0}, {4, 0}).pair(CarColor::Yellow, {4, 2}, {-4, 2}).pair(CarColor::Blue, {0, -5}, {0, -3});
  Routes routes = buildRoutes(b.level);
  std::vector<Vec2> red, yellow;
  for (float x = -3.2f; x < 3.5f; x += 0.8f) red.push_back({x, 0});
  for (float x = 3.2f; x > -3.5f; x -= 0.8f) yellow.push_back({x, 0});
  Hint h = planHint(b.level, routes, {red, yellow, std::nullopt});
  EXPECT_FALSE(h.found);
  EXPECT_FALSE(h.reason.empty());
}

// A hand with 0.2 units of error at every point, following the hints, wins
// almost every level: a sample of the committed levels, easy to hardest
// (tests/bot/hint_bot_test.py plays all 49 through the game).
TEST(Hint, AHandWithErrorFollowingTheHintsWins) {
  std::mt19937 rng(19);
  int won = 0, played = 0;
  for (int n : {3, 9, 17, 24, 31, 38, 44, 49}) {
    LevelModel l = readLevelFile(levelPath(n), TINTRAIL_SOURCE_CONTENT);
    for (int attempt = 0; attempt < 3; ++attempt) {
      ++played;
      won += followHints(l, 0.2f, rng) ? 1 : 0;
    }
  }
  EXPECT_GE(won * 10, played * 9) << won << " of " << played;
}
