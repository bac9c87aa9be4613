// The pointer -> touch rules the window applies to mouse and finger events.
#include "engine/backend/sdl/touch_tracker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

struct Seen {
  TouchPhase phase;
  Vec2 pos;
  std::vector<Vec2> path;
};

// Plays the queued events out, one per frame, as the game reads them.
std::vector<Seen> drain(Input& in) {
  std::vector<Seen> out;
  while (!in.idle()) {
    in.beginFrame();
    out.push_back({in.touch().phase, in.touch().position, in.touch().path});
  }
  return out;
}

class Tracker : public ::testing::Test {
 protected:
  void SetUp() override { t_.setViewport(letterbox(900, 500)); }  // game area x 309..590, y 0..500
  Input in_;
  TouchTracker t_;
};

TEST_F(Tracker, PressMoveReleaseBecomeBeganMovedEndedInViewportPixels) {
  t_.press(in_, TouchTracker::Mouse, 0, {319, 490});
  t_.endFrame(in_);
  t_.move(TouchTracker::Mouse, 0, {330, 480});
  t_.move(TouchTracker::Mouse, 0, {340, 470});  // same frame: one Moved, the earlier point on its path
  t_.endFrame(in_);
  t_.endFrame(in_);  // no motion: nothing pushed
  t_.move(TouchTracker::Mouse, 0, {350, 460});
  t_.release(in_, TouchTracker::Mouse, 0, {351, 459});  // the pending move goes first
  t_.endFrame(in_);
  std::vector<Seen> seen = drain(in_);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].pos, Vec2(10, 10));  // origin bottom-left of the game area
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen[1].pos, Vec2(31, 30));
  EXPECT_EQ(seen[1].path, (std::vector<Vec2>{{21, 20}}));
  EXPECT_EQ(seen[2].phase, TouchPhase::Moved);
  EXPECT_TRUE(seen[2].path.empty());
  EXPECT_EQ(seen[2].pos, Vec2(41, 40));
  EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[3].pos, Vec2(42, 41));
  EXPECT_FALSE(t_.held());
}

TEST_F(Tracker, PressInTheBarsIsIgnoredAndDragsClampToTheGameArea) {
  t_.press(in_, TouchTracker::Mouse, 0, {100, 250});
  EXPECT_TRUE(in_.idle());
  t_.press(in_, TouchTracker::Mouse, 0, {400, 250});
  t_.move(TouchTracker::Mouse, 0, {2000, -50});
  t_.endFrame(in_);
  std::vector<Seen> seen = drain(in_);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].pos, Vec2(281, 500));
}

TEST_F(Tracker, OnlyThePointerHoldingTheTouchDrivesIt) {
  t_.press(in_, TouchTracker::Finger, 7, {400, 250});
  t_.press(in_, TouchTracker::Finger, 8, {450, 250});  // second finger: ignored
  t_.press(in_, TouchTracker::Mouse, 0, {450, 250});
  t_.move(TouchTracker::Finger, 8, {460, 260});
  t_.release(in_, TouchTracker::Mouse, 0, {450, 250});
  EXPECT_TRUE(t_.held());
  t_.release(in_, TouchTracker::Finger, 7, {401, 250});
  std::vector<Seen> seen = drain(in_);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[1].pos, Vec2(92, 250));
}

TEST_F(Tracker, LosingFocusWhileHeldCancelsTheTouch) {
  t_.press(in_, TouchTracker::Mouse, 0, {400, 250});
  t_.cancel(in_);
  t_.release(in_, TouchTracker::Mouse, 0, {400, 250});  // the late release is not a second end
  std::vector<Seen> seen = drain(in_);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].phase, TouchPhase::Canceled);
}

}  // namespace
