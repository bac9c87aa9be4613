// The drive against cases worked out by hand: 6 units at 6 units/s is 60
// moving frames of 0.1 and one more frame to notice the end.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "solver/drive_sim.h"

using namespace tintrail::solver;
using fixtures::Builder;

TEST(Drive, StraightSixUnitsTakesSixtyFramesAndOne) {
  Trajectory t = driveTrajectory({0, -3}, {{0, 3}}, 6.f, static_cast<float>(1.0 / 60.0));
  EXPECT_EQ(t.driveFrames, 61);
  ASSERT_EQ(t.lastFrame(), 60);
  // Within 1e-5 counts as arrived: the last 32-bit step stops 2e-7 short.
  EXPECT_NEAR(t.at(60).y, 3.f, 1e-5f);
  EXPECT_NEAR(t.at(30).y, 0.f, 1e-4f);
  EXPECT_NEAR(t.at(59).y, 2.9f, 1e-4f);
}

TEST(Drive, EachPointCostsTheRestOfItsFrame) {
  // 0.25 to the first point: 0.1, 0.1, then 0.05 lands (3 frames), the
  // unused 0.05 is lost; 0.25 more is 3 more frames; then the end frame.
  Trajectory t = driveTrajectory({0, 0}, {{0.25f, 0}, {0.5f, 0}}, 6.f, static_cast<float>(1.0 / 60.0));
  EXPECT_EQ(t.driveFrames, 7);
  EXPECT_EQ(t.at(3), (Vec2{0.25f, 0}));
  EXPECT_NEAR(t.at(4).x, 0.35f, 1e-5f);
  // A point the ball already stands on still takes a frame.
  Trajectory same = driveTrajectory({0, 0}, {{0, 0}}, 6.f, static_cast<float>(1.0 / 60.0));
  EXPECT_EQ(same.driveFrames, 2);
}

TEST(Drive, HeadOnFails) {
  Builder b;
  b.pair(CarColor::Red, {-3, 0}, {3, 0}).pair(CarColor::Blue, {3, 1}, {-3, 1});
  // Paths one unit apart: the 1.1 of two radii is not there.
  DriveResult r = simulateDrive(b.level, {{}, {}});
  EXPECT_FALSE(r.won);
  EXPECT_TRUE(r.contact);
  // They close at 0.2 per frame from 6 apart; touching needs the x gap
  // below sqrt(1.1² − 1) ≈ 0.458: after frame 27 (gap 0.6) comes frame 28 (0.4).
  EXPECT_EQ(r.contactFrame, 28);
  EXPECT_EQ(r.contactA, 0);
  EXPECT_EQ(r.contactB, 1);
}

TEST(Drive, CrossingInSpaceButNotInTimeWins) {
  Builder b;
  // Red crosses x = 0 at frame 40; Blue, 6.9 below the crossing, gets there
  // at frame 69. Nearest at frames 54/55: offsets 1.4 and 1.5.
  b.pair(CarColor::Red, {-4, 0}, {4.05f, 0}).pair(CarColor::Blue, {0, -6.9f}, {0, 4.05f}).coin({0, -3});
  DriveResult r = simulateDrive(b.level, {{}, {}});
  EXPECT_TRUE(r.won);
  EXPECT_FALSE(r.contact);
  EXPECT_EQ(r.parkFrame[0], 73);   // first x above 4.05 − 0.8 = 3.25
  EXPECT_EQ(r.parkFrame[1], 102);  // first y above 3.25
  EXPECT_EQ(r.winFrame, 102);
  EXPECT_EQ(r.endFrame, 111);  // Blue lands on frame 110 (10.95 units)
  EXPECT_NEAR(r.minClearance, std::sqrt(1.4f * 1.4f + 1.5f * 1.5f) - 1.1f, 1e-3f);
  EXPECT_EQ(r.coinsTaken, 1);
  EXPECT_EQ(r.coinTakenBy[0], 1);
  // The same crossing at the same time fails.
  b.level.balls[1].position = {0, -4};
  EXPECT_TRUE(simulateDrive(b.level, {{}, {}}).contact);
}

TEST(Drive, ParkedBallBlocksAndWrongSpotsDoNotPark) {
  Builder b;
  // Red parks at (0, 2) quickly; Blue's straight line runs through that spot.
  b.pair(CarColor::Red, {-2, 2}, {0, 2}).pair(CarColor::Blue, {0, -5}, {0, 5});
  DriveResult r = simulateDrive(b.level, {{}, {}});
  EXPECT_TRUE(r.contact);
  EXPECT_FALSE(r.won);
  // Around it, through a dot: Blue passes over nothing of its own colour.
  DriveResult ok = simulateDrive(b.level, {{}, {{2, 0}, {2, 4}}});
  EXPECT_TRUE(ok.won);
  EXPECT_EQ(ok.wrongSpotEntries, 0);
  // Red driving over Blue's spot on the way enters it without parking it.
  b.level.spots[0].position = {-2, 6};
  b.level.spots[1].position = {0, 3};
  b.level.balls[0].position = {-2, -6};
  DriveResult w = simulateDrive(b.level, {{{-2, 0}, {0, 3}, {-2, 5}}, {{3, -5}, {3, 3}}});
  EXPECT_EQ(w.wrongSpotEntries, 1);
}
