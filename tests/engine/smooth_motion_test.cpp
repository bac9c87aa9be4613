// Smooth motion: an object that moves in fixed steps is drawn between its
// last two steps, so it moves evenly at any display rate, while the game
// keeps its stepped position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/content/type_builder.h"
#include "harness.h"

using namespace eng;

namespace {

// Moves one unit along x each fixed step.
class Mover : public Component {
 public:
  bool turn = false;
  void fixedUpdate() override {
    gameObject()->localPosition.x += 1.f;
    if (turn) gameObject()->localRotation += 100.f;
  }
};

struct SmoothMotion : ::testing::Test {
  SmoothMotion() {
    Registry::global().add<Mover>("Mover");
    obj = h.engine->world.createObject("M");
    mover = obj->addComponent<Mover>();
    obj->setSmoothMotion(true);
  }
  float shownX() const { return obj->shownPosition(Time::stepFraction()).x; }
  testing_support::Harness h;
  GameObject* obj;
  Mover* mover;
};

TEST_F(SmoothMotion, ItMovesTheSameDistanceEveryFrameAtAnyDisplayRate) {
  // One unit a step is 60 units a second: 60 / hz a frame, though at 90 Hz
  // two frames in three hold a step and at 120 Hz one in two.
  for (double hz : {30.0, 60.0, 90.0, 120.0, 144.0}) {
    SCOPED_TRACE(hz);
    const float dt = static_cast<float>(1.0 / hz);
    for (int i = 0; i < 4; ++i) h.engine->frame(dt);  // under way
    float last = shownX();
    for (int i = 0; i < 24; ++i) {
      h.engine->frame(dt);
      EXPECT_NEAR(shownX() - last, 60.0 / hz, 2e-3) << "frame " << i;
      last = shownX();
    }
    EXPECT_EQ(obj->position().x, std::floor(obj->position().x)) << "the game keeps whole steps";
  }
}

TEST_F(SmoothMotion, WhatMovesItOutsideTheStepsShowsAtOnce) {
  h.engine->frame(1.f / 60.f);
  h.engine->frame(1.f / 120.f);
  obj->localPosition = {50.f, 0.f, 0.f};  // a reset between steps
  EXPECT_EQ(shownX(), 50.f);
}

TEST_F(SmoothMotion, TimeStandingStillShowsItWhereItStands) {
  h.engine->frame(1.f / 60.f);
  h.engine->frame(1.f / 120.f);
  ASSERT_NE(shownX(), obj->position().x);
  Time::setTimeScale(0.f);  // a level's end: the contact is drawn where it happened
  h.engine->frame(1.f / 120.f);
  EXPECT_EQ(shownX(), obj->position().x);
  Time::setTimeScale(1.f);
  h.engine->frame(1.f / 120.f);
  EXPECT_GE(shownX(), obj->position().x - 1.f) << "no jump back on resume";
}

TEST_F(SmoothMotion, TurnsTheShortWayAndAsksForAFrameUntilSettled) {
  mover->turn = true;
  obj->localRotation = 300.f;
  h.engine->frame(0.f);
  obj->setSmoothMotion(false);
  obj->setSmoothMotion(true);
  h.engine->frame(1.f / 60.f);   // 300 -> 400
  h.engine->frame(1.f / 120.f);  // half-way: 350, never back through 0
  EXPECT_NEAR(std::remainder(obj->shownRotation(Time::stepFraction()) - 350.f, 360.f), 0.f, 1e-3);
  h.engine->frame(1.f / 120.f);  // the last step that moves it
  mover->setEnabled(false);
  EXPECT_LT(h.engine->dueIn(), 1.0 / 60.0 + 1e-6) << "a frame to draw it where it stopped";
  h.engine->frame(1.f / 60.f);
  EXPECT_TRUE(h.engine->world.smoothMotionSettled());
  EXPECT_EQ(obj->shownPosition(Time::stepFraction()).x, obj->position().x);
}

TEST_F(SmoothMotion, AChildIsDrawnWithItsMovingParentAndADestroyedObjectIsForgotten) {
  GameObject* child = h.engine->world.createObject("C", obj);
  child->localPosition = {0.f, 2.f, 0.f};
  h.engine->frame(1.f / 60.f);
  h.engine->frame(1.f / 120.f);
  EXPECT_NEAR(child->shownPosition(Time::stepFraction()).x, shownX(), 1e-5);
  EXPECT_NEAR(child->shownPosition(Time::stepFraction()).y, 2.f, 1e-5);
  h.engine->world.destroy(obj);
  h.engine->frame(1.f / 60.f);  // a step after the destroy touches nothing freed (ASan)
  EXPECT_TRUE(h.engine->world.smoothMotionSettled());
}

}  // namespace
