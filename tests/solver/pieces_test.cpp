// Walls, sweepers, speed zones and gates in the solver's model: their shapes,
// how they move, the drive meeting them, routes around them and the rules
// that refuse set-ups no one can play.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "solver/drive_sim.h"
#include "solver/level_validator.h"
#include "solver/portable_trig.h"
#include "solver/solver.h"

using namespace tintrail::solver;
using fixtures::Builder;

namespace {
const float kDt = static_cast<float>(1.0 / 60.0);

bool hasRule(const std::vector<LevelProblem>& ps, const std::string& rule) {
  for (const auto& p : ps)
    if (p.rule == rule) return true;
  return false;
}
}  // namespace

TEST(Pieces, ShapesMeasureDistanceAsDrawn) {
  struct Case {
    Shape shape;
    Vec2 p, a, b;
    float point, segment;
  };
  const Case cases[] = {
      // A flat bar: above it, beside it, off a corner; a segment over it and one through it.
      {Builder::box({0, 0}, {1, 0.25f}), {0, 1}, {-3, 1}, {3, 1}, 0.75f, 0.75f},
      {Builder::box({0, 0}, {1, 0.25f}), {2, 1}, {0, -1}, {0, 1}, 1.25f, 0.f},
      // The same bar stood upright: its long side now runs along y.
      {Builder::box({0, 0}, {1, 0.25f}, 90.f), {0, 2}, {2, -3}, {2, 3}, 1.f, 1.75f},
      // Turned 45°: the corner points along the diagonal.
      {Builder::box({0, 0}, {1, 1}, 45.f), {2, 0}, {-3, 2}, {3, 2}, 2.f - std::sqrt(2.f), 2.f - std::sqrt(2.f)},
      {Builder::disc({1, 1}, 1), {4, 1}, {-3, 3}, {3, 3}, 2.f, 1.f},
      // Inside counts as no distance at all.
      {Builder::disc({0, 0}, 1), {0.5f, 0}, {5, 5}, {6, 6}, 0.f, std::sqrt(50.f) - 1.f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.shape.distance(c.p), c.point, 1e-5f) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(c.shape.segmentDistance(c.a, c.b), c.segment, 1e-5f) << c.a.x << "," << c.a.y;
    Vec2 q = c.shape.closest(c.p);
    EXPECT_NEAR(Vec2::distance(q, c.p), c.point, 1e-5f);
  }
  // Box2D's skin: a ball touches a box 0.01 before it reaches the drawn edge.
  Shape bar = Builder::box({0, 0}, {1, 0.25f});
  EXPECT_TRUE(bar.touches({0, 0.25f + 0.5f + 0.009f}, 0.5f));
  EXPECT_FALSE(bar.touches({0, 0.25f + 0.5f + 0.011f}, 0.5f));
  EXPECT_TRUE(Builder::disc({0, 0}, 1).touches({1.5f, 0}, 0.5f));
  EXPECT_FALSE(Builder::disc({0, 0}, 1).touches({1.51f, 0}, 0.5f));
}

TEST(Pieces, SweepersAndGatesMoveByTheStep) {
  // Back and forth over 4 units at 2 units/s: there in 2 s, back in 4 s.
  Vec2 at60 = sweeperPose(SweeperModel::Line, {0, 0}, 0, {4, 0}, {}, 2.f, 60, kDt).position;
  Vec2 at120 = sweeperPose(SweeperModel::Line, {0, 0}, 0, {4, 0}, {}, 2.f, 120, kDt).position;
  Vec2 at180 = sweeperPose(SweeperModel::Line, {0, 0}, 0, {4, 0}, {}, 2.f, 180, kDt).position;
  EXPECT_NEAR(at60.x, 2.f, 1e-4f);
  EXPECT_NEAR(at120.x, 4.f, 1e-4f);
  EXPECT_NEAR(at180.x, 2.f, 1e-4f);
  EXPECT_EQ(sweeperPose(SweeperModel::Line, {1, 2}, 30, {4, 0}, {}, 2.f, 0, kDt).position, (Vec2{1, 2}));
  // A quarter turn a second about a pivot one unit to the left.
  Pose turned = sweeperPose(SweeperModel::Turn, {0, 0}, 10, {}, {-1, 0}, 90.f, 60, kDt);
  EXPECT_NEAR(turned.angle, 100.f, 1e-3f);
  EXPECT_NEAR(turned.position.x, -1.f, 1e-4f);
  EXPECT_NEAR(turned.position.y, 1.f, 1e-4f);
  // A gate opens over its open time from the step after its switch.
  EXPECT_EQ(gateOpening(0, 0.5f, kDt), 0.f);
  EXPECT_NEAR(gateOpening(15, 0.5f, kDt), 0.5f, 1e-5f);
  EXPECT_EQ(gateOpening(30, 0.5f, kDt), 1.f);
  EXPECT_EQ(gateOpening(300, 0.5f, kDt), 1.f);
  GateModel g{"Gate", CarColor::Red, Builder::box({0, 0}, {1, 0.25f}), {2, 0}, 0.5f};
  EXPECT_EQ(g.at(100, -1, kDt).center, (Vec2{0, 0}));
  EXPECT_NEAR(g.at(25, 10, kDt).center.x, 1.f, 1e-5f);
}

TEST(Pieces, SpeedZonesScaleTheStepWhileTheCentreIsInside) {
  Builder plain;
  Trajectory t = driveTrajectory(plain.level, {0, -3}, {{0, 3}});
  EXPECT_EQ(t.driveFrames, 61);
  Builder mud;
  mud.zone(Builder::box({0, 0}, {5, 5}), 0.5f);
  EXPECT_EQ(driveTrajectory(mud.level, {0, -3}, {{0, 3}}).driveFrames, 121);
  // Boost up to y = -0.95: 11 steps of 0.2 (the 11th starts inside at -1.0),
  // then 3.8 units of 0.1.
  Builder boost;
  boost.zone(Builder::box({0, -2}, {5, 1.05f}), 2.f);
  Trajectory b = driveTrajectory(boost.level, {0, -3}, {{0, 3}});
  EXPECT_EQ(b.driveFrames, 50);
  EXPECT_NEAR(b.at(11).y, -0.8f, 1e-4f);

  // A turned zone holds a point just inside its corner and not one just outside.
  ZoneModel turnedZone{"mud", Builder::box({1, 2}, {2, 0.5f}, 30.f), 0.5f};
  const Vec2 corner = Vec2{1, 2} + turned(Vec2{2, 0.5f}, 30.f);
  const Vec2 out = (corner - Vec2{1, 2}) * (1.f / (corner - Vec2{1, 2}).magnitude());
  for (float along : {-1e-3f, -1e-5f, 1e-5f, 1e-3f, 0.02f, 3.f}) {
    const Vec2 p = corner + out * along;
    const bool inside = turnedZone.shape.distance(p) <= 0.f;
    EXPECT_EQ(inside, along < 0.f) << along;
    EXPECT_EQ(speedFactorAt({turnedZone}, p), inside ? 0.5f : 1.f) << along;
  }
}

TEST(Pieces, TheDriveFailsOnASweeperOrAClosedGate) {
  // Red drives up through x = 0; a bar sweeps across from the left.
  Builder sw;
  sw.pair(CarColor::Red, {0, -5}, {0, 5}).sweeper(Builder::box({-4, 0}, {0.6f, 0.25f}), {8, 0}, 4.f);
  DriveResult hit = simulateDrive(sw.level, {{}});
  EXPECT_TRUE(hit.contact);
  EXPECT_EQ(hit.contactA, 0);
  EXPECT_EQ(hit.contactB, -1);
  EXPECT_EQ(hit.contactPiece, "Sweeper 1");
  // The frame is the first one in which the ball and the bar touch.
  Trajectory t = driveTrajectory(sw.level, {0, -5}, {{0, 5}});
  int first = -1;
  for (int f = 0; f <= t.lastFrame() && first < 0; ++f)
    if (sw.level.sweepers[0].at(f, kDt).touches(t.at(f), sw.ballR)) first = f;
  EXPECT_EQ(hit.contactFrame, first);

  // A gate across the gap of a wall; Blue's switch lies on its way.
  auto gated = [](Vec2 blueSpot) {
    Builder b;
    b.pair(CarColor::Red, {0, -5}, {0, 5}).pair(CarColor::Blue, {3, -2}, blueSpot);
    b.wall(Builder::box({-3.5f, 0}, {2.5f, 0.25f})).wall(Builder::box({3.5f, 0}, {2.5f, 0.25f}));
    b.gate(CarColor::Blue, Builder::box({0, 0}, {1, 0.25f}), {2, 0}, {3, -3});
    return b.level;
  };
  DriveResult open = simulateDrive(gated({3, -5.5f}), {{}, {}});
  EXPECT_TRUE(open.won);
  EXPECT_GE(open.switchFrame[0], 0);
  DriveResult shut = simulateDrive(gated({4, -2}), {{}, {}});  // Blue goes the other way
  EXPECT_FALSE(shut.won);
  EXPECT_EQ(shut.switchFrame[0], -1);
  EXPECT_EQ(shut.contactPiece, "Gate Blue");
}

TEST(Pieces, TheSolverRoutesAroundWallsAndTimesTheMovingPieces) {
  const SolveOptions opt;
  // A wall across most of the ground: the way is round its right end.
  Builder w;
  w.pair(CarColor::Red, {-2, -5}, {-2, 4}).wall(Builder::box({-1, 0}, {4, 0.3f}));
  Solution s = solveLevel(w.level, opt);
  ASSERT_TRUE(s.solved) << s.reason;
  const WallModel& wall = w.level.walls[0];
  Vec2 from = w.level.balls[0].position;
  std::vector<Vec2> legs = s.balls[0].finger;
  legs.push_back(s.balls[0].spot);
  for (Vec2 p : legs) {
    EXPECT_GT(wall.shape.segmentDistance(from, p), wall.clearance) << p.x << "," << p.y;
    from = p;
  }

  // A sweeper across Red's line: the plan keeps the margin from it.
  Builder sw;
  sw.pair(CarColor::Red, {0, -5}, {0, 5}).sweeper(Builder::box({-4, 0}, {0.6f, 0.25f}), {8, 0}, 4.f);
  Solution ss = solveLevel(sw.level, opt);
  ASSERT_TRUE(ss.solved) << ss.reason;
  EXPECT_FALSE(ss.drive.contact);
  EXPECT_GE(ss.drive.minPieceClearance, opt.ballMargin);

  // Blue must press its switch before Red reaches the gate: Red's straight
  // line is too early, so Red waits.
  Builder g;
  g.pair(CarColor::Red, {0, -2}, {0, 5}).pair(CarColor::Blue, {3, -2}, {3, -6});
  g.wall(Builder::box({-3.5f, 0}, {2.5f, 0.25f})).wall(Builder::box({3.5f, 0}, {2.5f, 0.25f}));
  g.gate(CarColor::Blue, Builder::box({0, 0}, {1, 0.25f}), {2, 0}, {3, -5});
  EXPECT_TRUE(simulateDrive(g.level, {{}, {}}).contact);
  Solution gs = solveLevel(g.level, opt);
  ASSERT_TRUE(gs.solved) << gs.reason;
  EXPECT_TRUE(gs.balls[0].detour);
  EXPECT_GE(gs.drive.switchFrame[0], 0);
  EXPECT_GE(gs.drive.minPieceClearance, opt.ballMargin);
}

TEST(Pieces, LevelRulesRefuseWhatNoOneCanPlay) {
  auto base = [] {
    Builder b;
    b.pair(CarColor::Red, {-2, -4}, {-2, 4}).pair(CarColor::Blue, {3, -4}, {3, 4});
    b.wall(Builder::box({0, 0}, {1, 1}));
    b.gate(CarColor::Blue, Builder::box({3, 1}, {1, 0.25f}), {2, 0}, {3, -2});
    b.zone(Builder::box({-2, 0}, {1, 1}), 0.5f);
    return b.level;
  };
  ASSERT_TRUE(validateLevel(base()).empty()) << validateLevel(base()).front().message;
  struct Case {
    const char* rule;
    std::function<void(LevelModel&)> spoil;
  };
  const Case cases[] = {
      {"ball-in-wall", [](LevelModel& l) { l.balls[0].position = {0, 1.5f}; }},
      {"spot-in-wall", [](LevelModel& l) { l.spots[0].position = {1.2f, 0}; }},
      {"coin-in-wall", [](LevelModel& l) { l.coins.push_back({"Coin", {0.5f, 0.5f}, 0.3f}); }},
      {"spot-unreachable",
       [](LevelModel& l) {  // a ring of walls round Red's spot
         for (Vec2 c : {Vec2{-2, 5.5f}, Vec2{-2, 2.5f}})
           l.walls.push_back({"Ring", Builder::box(c, {1.5f, 0.1f}), 0.6f});
         for (Vec2 c : {Vec2{-3.5f, 4}, Vec2{-0.5f, 4}})
           l.walls.push_back({"Ring", Builder::box(c, {0.1f, 1.5f}), 0.6f});
       }},
      {"switch-unreachable", [](LevelModel& l) { l.switches[0].position = {0, 0}; }},
      {"switch-unreachable", [](LevelModel& l) { l.gates[0].color = l.switches[0].color = CarColor::Pink; }},
      {"gate-without-switch", [](LevelModel& l) { l.switches.clear(); }},
      {"switch-without-gate", [](LevelModel& l) { l.gates.clear(); }},
      {"gate-slide", [](LevelModel& l) { l.gates[0].slide = {}; }},
      {"zone-factor", [](LevelModel& l) { l.zones[0].factor = 0.f; }},
      {"overlap", [](LevelModel& l) { l.sweepers.push_back({"Bar", Builder::box({-2, -4.2f}, {1, 0.2f}), SweeperModel::Line, {1, 0}, {}, 1.f}); }},
      {"spot-in-the-way", [](LevelModel& l) { l.sweepers.push_back({"Bar", Builder::box({-4, 4}, {0.5f, 0.2f}), SweeperModel::Line, {4, 0}, {}, 1.f}); }},
      {"sweeper-track", [](LevelModel& l) { l.sweepers.push_back({"Bar", Builder::box({4, -6}, {0.5f, 0.2f}), SweeperModel::Line, {}, {}, 1.f}); }},
  };
  for (const auto& c : cases) {
    LevelModel l = base();
    c.spoil(l);
    EXPECT_TRUE(hasRule(validateLevel(l), c.rule)) << c.rule;
  }
}
