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
