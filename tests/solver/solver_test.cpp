// The solver on tiny levels: one that needs a detour, one that has no
// solution, and the rules every plan it returns must keep.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "solver/solver.h"

using namespace tintrail::solver;
using fixtures::Builder;

namespace {

// What the game needs of finger points, checked on the plan itself.
void expectDrawable(const LevelModel& l, const Solution& s, const SolveOptions& o) {
  for (const auto& p : s.balls) {
    const BallModel& ball = l.balls[p.ball];
    for (size_t k = 0; k < p.finger.size(); ++k) {
      Vec2 q = p.finger[k];
      EXPECT_TRUE(l.ground->contains(q)) << ball.name;
      if (k > 0) {
        EXPECT_GT(Vec2::distance(q, p.finger[k - 1]), l.dotSpacing) << ball.name;
      }
      for (const auto& b : l.balls) EXPECT_GT(Vec2::distance(q, b.position), b.radius) << ball.name;
      for (const auto& sp : l.spots) EXPECT_GT(Vec2::distance(q, sp.position), sp.radius) << ball.name;
      for (const auto& c : l.coins) EXPECT_GT(Vec2::distance(q, c.position), c.radius) << ball.name;
    }
  }
  // Replaying the dots reproduces the safe win.
  std::vector<std::vector<Vec2>> dots;
  for (const auto& p : s.balls) dots.push_back(p.finger);
  DriveResult r = simulateDrive(l, dots);
  EXPECT_TRUE(r.won);
  if (l.balls.size() > 1) {
    EXPECT_GE(r.minClearance, o.ballMargin - 1e-4f);
  }
}

}  // namespace

TEST(Solver, OneBallGoesStraight) {
  Builder b;
  b.pair(CarColor::Red, {0, -3.5f}, {0, 2.5f});
  Solution s = solveLevel(b.level);
  ASSERT_TRUE(s.solved) << s.reason;
  EXPECT_EQ(s.detours, 0);
  EXPECT_NEAR(s.totalLength, 6.f, 1e-3f);
  EXPECT_TRUE(s.optimal);
  expectDrawable(b.level, s, {});
}

TEST(Solver, CrossingNeedsADetour) {
  Builder b;
  // Straight, both reach the middle on frame 30.
  b.pair(CarColor::Red, {-3, 0}, {3, 0}).pair(CarColor::Blue, {0, -3}, {0, 3});
  ASSERT_TRUE(simulateDrive(b.level, {{}, {}}).contact);
  SolveOptions o;
  Solution s = solveLevel(b.level, o);
  ASSERT_TRUE(s.solved) << s.reason;
  EXPECT_GE(s.detours, 1);
  EXPECT_EQ(s.directConflicts, 1);
  EXPECT_GT(s.totalLength, 12.f);
  EXPECT_TRUE(s.optimal);
  expectDrawable(b.level, s, o);
  // The plan keeps the margin: with a wider one it must go further round.
  SolveOptions wide = o;
  wide.ballMargin = 0.6f;
  Solution w = solveLevel(b.level, wide);
  ASSERT_TRUE(w.solved) << w.reason;
  EXPECT_GE(w.drive.minClearance, 0.6f - 1e-4f);
  EXPECT_GE(w.totalLength, s.totalLength);
}

TEST(Solver, BallsThatMustPassInACorridorHaveNoSolution) {
  Builder b;
  b.ground({0, -0.5f}, {1.6f, 12});
  b.pair(CarColor::Red, {0, -5}, {0, 3.9f}).pair(CarColor::Blue, {0, 4.8f}, {0, -4});
  Solution s = solveLevel(b.level);
  EXPECT_FALSE(s.solved);
  EXPECT_NE(s.reason.find("Ball Red and Ball Blue"), std::string::npos) << s.reason;
  EXPECT_TRUE(s.balls.empty());
}

TEST(Solver, RefusesInvalidLevelsAndStopsAtItsLimit) {
  Builder bad;
  bad.pair(CarColor::Red, {0, -3}, {0, 3});
  bad.level.spots.clear();
  Solution s = solveLevel(bad.level);
  EXPECT_FALSE(s.solved);
  EXPECT_NE(s.reason.find("ball-without-spot"), std::string::npos) << s.reason;

  Builder b;
  b.pair(CarColor::Red, {-3, 0}, {3, 0}).pair(CarColor::Blue, {0, -3}, {0, 3});
  SolveOptions tight;
  tight.maxChecks = 5;
  Solution t = solveLevel(b.level, tight);
  EXPECT_FALSE(t.solved);
  EXPECT_NE(t.reason.find("search limit"), std::string::npos) << t.reason;
}

TEST(Solver, CoinsCountOnlyWhenClearlyTakenAndCanBeSought) {
  Builder on;
  on.pair(CarColor::Red, {-3, -4}, {-3, 4}).coin({-3, 0});
  Solution s = solveLevel(on.level);
  ASSERT_TRUE(s.solved) << s.reason;
  EXPECT_EQ(s.coins, 1);  // passed over, though no dot can lie on it
  EXPECT_EQ(s.balls[0].coins, std::vector<int>{0});
  EXPECT_FALSE(s.balls[0].detour);

  Builder off;
  off.pair(CarColor::Red, {-3, -4}, {-3, 4}).coin({0, 0});
  Solution shortest = solveLevel(off.level);
  ASSERT_TRUE(shortest.solved) << shortest.reason;
  EXPECT_EQ(shortest.coins, 0);
  SolveOptions greedy;
  greedy.coinBonus = 10.f;
  Solution g = solveLevel(off.level, greedy);
  ASSERT_TRUE(g.solved) << g.reason;
  EXPECT_EQ(g.coins, 1);
  EXPECT_TRUE(g.balls[0].detour);
  expectDrawable(off.level, g, greedy);
}
