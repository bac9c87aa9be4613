// Timed sequences and tweens in game time and in real time.
#include <gtest/gtest.h>

#include "harness.h"
#include "probes.h"

using namespace eng;
using probes::journal;

namespace {

struct Timing : ::testing::Test {
  Timing() {
    probes::registerProbes();
    journal().clear();
    obj = h.engine->world.createObject("P");
    probe = obj->addComponent<probes::Probe>();
  }
  bool saw(const std::string& s) { return std::count(journal().begin(), journal().end(), s) > 0; }
  testing_support::Harness h;
  GameObject* obj;
  probes::Probe* probe;
};

TEST_F(Timing, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  ASSERT_TRUE(probe->startSequence("waitGame"));
  ASSERT_TRUE(probe->startSequence("waitReal"));
  EXPECT_FALSE(probe->startSequence("no such sequence"));
  Time::setTimeScale(0.f);
  h.step(40);  // 0.67 s of real time
  EXPECT_TRUE(saw("p.real-wait-over"));
  EXPECT_FALSE(saw("p.game-wait-over"));
  Time::setTimeScale(1.f);
  h.step(29);
  EXPECT_FALSE(saw("p.game-wait-over"));
  h.step(1);  // the 30th frame of game time
  EXPECT_TRUE(saw("p.game-wait-over"));
}

TEST_F(Timing, SequencesDieWithTheirComponentAndSeveralRunAtOnce) {
  probe->startSequence("waitGame");
  probe->startSequence("waitGame");
  EXPECT_EQ(h.engine->sequences.running(), 2u);
  Objects::destroy(obj);
  h.step();
  EXPECT_EQ(h.engine->sequences.running(), 0u);
  h.step(60);
  EXPECT_FALSE(saw("p.game-wait-over"));
}

TEST_F(Timing, TweensEaseOutReachTheirEndRunCompletionOnceAndDieWithTheTarget) {
  int completions = 0;
  float seen = -1.f;
  TweenDesc d;
  d.from = 0.f;
  d.to = 1.f;
  d.duration = 0.5f;
  d.realtime = true;
  d.apply = [&](float v) { seen = v; };
  d.onComplete = [&] { ++completions; };
  h.engine->tweens.start(probe, d);
  Time::setTimeScale(0.f);  // real-time tweens run anyway
  h.step(15);               // started between frames: 15 ticks of 1/60 = half
  EXPECT_NEAR(seen, easeOut(0.5f), 1e-4);
  EXPECT_GT(seen, 0.5f);    // ease-out is ahead of linear
  h.step(20);
  EXPECT_EQ(seen, 1.f);
  EXPECT_EQ(completions, 1);

  // A game-time tween stands still at time scale 0, and dies with its target.
  TweenDesc g = d;
  g.realtime = false;
  seen = -1.f;
  h.engine->tweens.start(probe, g);
  h.step(10);
  EXPECT_EQ(seen, 0.f);
  Objects::destroy(obj);
  h.step();
  Time::setTimeScale(1.f);
  h.step(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(h.engine->tweens.active(), 0u);
}

TEST_F(Timing, GameTimeAndFrameTimeFollowTheScale) {
  Time::setTimeScale(0.5f);
  h.step(1, 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace

// What a window loop may sleep for: nothing moves, so only the nearest
// timed wait (or input) needs a frame.
TEST_F(Timing, DueInIsTheNearestTimedWaitOrNeverWhenOnlyInputCanChangeAnything) {
  h.step();
  EXPECT_GE(h.engine->dueIn(), Time::kNever);
  probe->startSequence("waitGame");  // 0.5 s of game time
  EXPECT_NEAR(h.engine->dueIn(), 0.5, 1e-6);
  Time::setTimeScale(0.5f);
  EXPECT_NEAR(h.engine->dueIn(), 1.0, 1e-6);  // game time runs at half speed
  Time::setTimeScale(0.f);
  EXPECT_GE(h.engine->dueIn(), Time::kNever) << "game time stands still";
  probe->startSequence("waitReal");
  h.step(6);  // 0.1 s
  EXPECT_NEAR(h.engine->dueIn(), 0.4, 1e-3);
  Time::setTimeScale(1.f);

  // Anything moving needs every frame: a tween, a touch, a frame wait.
  TweenDesc d;
  d.duration = 1.f;
  d.apply = [](float) {};
  h.engine->tweens.start(probe, d);
  EXPECT_EQ(h.engine->dueIn(), 0.0);
  h.step(62);
  EXPECT_GT(h.engine->dueIn(), 0.0);
  h.engine->input.pushTouch(TouchPhase::Began, {10, 10});
  EXPECT_EQ(h.engine->dueIn(), 0.0) << "a touch waiting in the queue";
  h.step();
  EXPECT_EQ(h.engine->dueIn(), 0.0) << "a finger held down";
  h.engine->input.pushTouch(TouchPhase::Ended, {10, 10});
  h.step(2);

  // A behaviour counting time it does not show asks to be woken.
  h.step();
  Time::wakeIn(0.25);
  Time::wakeIn(2.0);  // the earliest request holds
  EXPECT_LE(h.engine->dueIn(), 0.25);
  h.step();
  EXPECT_GT(h.engine->dueIn(), 0.25) << "a request holds for its frame only";
}
