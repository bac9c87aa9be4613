// Touches while the balls drive: only a stroke that begins on a ball
// concerns it, and no touch leaves a ball without a path.
#include "level_fixture.h"

using namespace eng;
using namespace level_test;

namespace {

struct Gesture {
  const char* name;
  Vec2 from;                  // where the finger goes down (on Red: Red's position then)
  bool onRed;                 // from is Red's position at that moment
  std::vector<Vec2> through;  // moves, the last one where it lifts; none: a tap
};

struct DriveTouch : LevelScene, ::testing::WithParamInterface<Gesture> {
  void SetUp() override {
    build({level("L", {ball("Red", -2, -5), spot("Red", -2, 4), ball("Blue", 2, -5), spot("Blue", 2, 4)})});
    h.step(31);
    drag({-2, -5}, line({-2, -5}, {-2, 4}));
    drag({2, -5}, line({2, -5}, {2, 4}));
    ASSERT_TRUE(drawer("Ball Red")->moving);
    h.step(20);  // both on their way
  }
  bool parked(const std::string& spot) { return obj(spot)->getComponent<ParkSpot>()->isParked; }
  bool bothParkedInTime() {
    for (int i = 0; i < 300 && !(parked("Spot Red") && parked("Spot Blue")); ++i) h.step();
    return parked("Spot Red") && parked("Spot Blue");
  }
  Vec2 red() { return obj("Ball Red")->position().xy(); }
};

struct OffTheBalls : DriveTouch {};

TEST_P(OffTheBalls, LeaveEveryBallDrivingOnItsPath) {
  const Gesture& g = GetParam();
  Vec2 before = red();
  auto redPath = drawer("Ball Red")->all_positions;
  auto bluePath = drawer("Ball Blue")->all_positions;
  touch(TouchPhase::Began, g.from);
  for (Vec2 p : g.through) touch(TouchPhase::Moved, p);
  touch(TouchPhase::Ended, g.through.empty() ? g.from : g.through.back());
  EXPECT_EQ(drawer("Ball Red")->all_positions, redPath);
  EXPECT_EQ(drawer("Ball Blue")->all_positions, bluePath);
  EXPECT_TRUE(drawer("Ball Red")->moving && drawer("Ball Blue")->moving);
  EXPECT_GT(red().y, before.y);  // it kept driving through the touch
  EXPECT_TRUE(bothParkedInTime());
}

INSTANTIATE_TEST_SUITE_P(Touches, OffTheBalls,
                         ::testing::Values(Gesture{"tap_on_ground", {0, 0}, false, {}},
                                           Gesture{"stroke_over_ground", {0, -6}, false, {{0, -4}, {0, -2}, {0, 2}}},
                                           Gesture{"tap_on_reds_spot", {-2, 4}, false, {}},
                                           Gesture{"stroke_from_reds_spot", {-2, 4}, false, {{-1, 3}, {0, 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OnADrivingBall : DriveTouch {};

TEST_P(OnADrivingBall, HoldsItThenItDrivesOnAlongItsOldPath) {
  const Gesture& g = GetParam();
  auto* d = drawer("Ball Red");
  auto path = d->all_positions;
  Vec2 at = red();
  touch(TouchPhase::Began, at);
  EXPECT_TRUE(d->held());
  h.step(10);
  EXPECT_EQ(red(), at);  // the finger holds it where it was
  for (Vec2 p : g.through) touch(TouchPhase::Moved, p);
  touch(TouchPhase::Ended, g.through.empty() ? at : g.through.back());
  EXPECT_EQ(d->all_positions, path);
  EXPECT_TRUE(d->moving);
  h.step(3);
  EXPECT_GT(red().y, at.y);  // on again, the same way
  EXPECT_TRUE(bothParkedInTime());
}

INSTANTIATE_TEST_SUITE_P(Touches, OnADrivingBall,
                         ::testing::Values(Gesture{"tap", {}, true, {}},
                                           Gesture{"stroke_lifted_over_ground", {}, true, {{-3, -2}, {-3.5f, 0}}},
                                           Gesture{"stroke_lifted_on_blues_spot", {}, true, {{-1, -1}, {0.5f, 2}, {2, 4}}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Redrawn : DriveTouch {};

TEST_F(Redrawn, ANewPathAcceptedDuringTheDriveIsDrivenFromWhereTheBallStands) {
  auto* d = drawer("Ball Red");
  Vec2 at = red();
  std::vector<Vec2> detour = line(at, {-4, at.y});
  for (Vec2 p : line({-4, at.y}, {-2, 4})) detour.push_back(p);
  drag(at, detour);
  ASSERT_FALSE(d->all_positions.empty());
  EXPECT_EQ(d->all_positions.back(), (Vec2{-2, 4}));
  EXPECT_LT(d->all_positions.front().x, -2.5f);
  EXPECT_EQ(d->currentpostion, 0);
  EXPECT_TRUE(d->moving);
  h.step(10);
  EXPECT_LT(red().x, -2.5f);  // along the detour
  EXPECT_TRUE(bothParkedInTime());
}

}  // namespace
