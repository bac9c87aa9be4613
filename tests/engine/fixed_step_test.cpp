// The fixed step: what decides an outcome advances in steps of exactly
// Time::kFixedStep of game time, as many per frame as the frame's time holds.
#include <gtest/gtest.h>

#include <cmath>

#include "harness.h"
#include "probes.h"

using namespace eng;
using probes::journal;
using probes::note;

namespace {

// The tests feed the engine frames of chosen lengths and count the fixed steps that come out.
// Stepper counts and journals its steps and can stop time from inside the third, while
// PhysicsRecorder journals the physics call and the delta it was given. The fixture puts one
// Stepper in a fresh world and empties the shared journal, so a test sees only its own steps.
class Stepper : public Component {
 public:
  int steps = 0;
  float seenDelta = 0.f;
  bool stopTimeAt3 = false;
  void fixedUpdate() override {
    ++steps;
    seenDelta = Time::deltaTime();
    note("fixed");
    if (stopTimeAt3 && steps == 3) Time::setTimeScale(0.f);
  }
};

class PhysicsRecorder : public EngineModule {
 public:
  void physics(float dt) override {
    note("physics");
    last = dt;
  }
  float last = 0.f;
};

struct FixedStep : ::testing::Test {
  FixedStep() {
    Registry::global().add<Stepper>("Stepper");
    obj = h.engine->world.createObject("S");
    stepper = obj->addComponent<Stepper>();
    journal().clear();
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) h.engine->frame(dt);
  }
  testing_support::Harness h;
  GameObject* obj;
  Stepper* stepper;
};

TEST_F(FixedStep, TwoSecondsAreOneHundredTwentyStepsAtAnyDisplayRate) {
  for (double hz : {30.0, 40.0, 50.0, 60.0, 90.0, 120.0, 144.0}) {
    SCOPED_TRACE(hz);
    // Only the count starts over for each rate. At 40 Hz, 80 frames of one and a half steps each
    // make 120.
    stepper->steps = 0;
    frames(static_cast<int>(std::lround(2.0 * hz)), static_cast<float>(1.0 / hz));
    EXPECT_EQ(stepper->steps, 120);
  }
}

TEST_F(FixedStep, EachStepSeesTheStepAsItsDeltaAndPhysicsFollowsIt) {
  auto* rec = new PhysicsRecorder();
  // The engine owns the module from here on; rec is kept only to read the last delta.
  h.engine->addModule(std::unique_ptr<EngineModule>(rec));
  frames(1, 2.f / 60.f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"fixed", "physics", "fixed", "physics"}));
  EXPECT_EQ(stepper->seenDelta, Time::kFixedStep);
  EXPECT_EQ(rec->last, Time::kFixedStep);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 2.f / 60.f);  // outside a step: the frame's time
}

TEST_F(FixedStep, AFrameShorterThanAStepCarriesItsTimeOver) {
  frames(1, 1.f / 120.f);
  EXPECT_EQ(stepper->steps, 0);
  EXPECT_GT(Time::untilFixedStep(), 0.0);
  // Half a step is still missing after a frame of half a step; the margin allows for float
  // rounding.
  EXPECT_LT(Time::untilFixedStep(), 1.0 / 120.0 + 1e-6);
  frames(1, 1.f / 120.f);
  EXPECT_EQ(stepper->steps, 1);
}

TEST_F(FixedStep, AStalledFrameRunsAtMostTheCapAndDropsTheRest) {
  frames(1, 1.0f);
  EXPECT_EQ(stepper->steps, Engine::kDefaultFixedStepCap);
  // One second holds 60 steps. If those beyond the cap were kept, this short frame would run more
  // than one.
  frames(1, 1.f / 60.f);
  EXPECT_EQ(stepper->steps, Engine::kDefaultFixedStepCap + 1);
  // A scripted run of long frames loses none of their time.
  h.engine->scriptFrameTime(0.5f);
  stepper->steps = 0;
  frames(2, 0.5f);
  EXPECT_EQ(stepper->steps, 60);
}

TEST_F(FixedStep, TimeStoppedWithinAFrameEndsItsStepsAndNoneRunWhileStopped) {
  stepper->stopTimeAt3 = true;
  // The frame holds five steps, but the third sets the time scale to 0, so the last two do not
  // run.
  frames(1, 5.f / 60.f);
  EXPECT_EQ(stepper->steps, 3);
  frames(30, 1.f / 60.f);
  EXPECT_EQ(stepper->steps, 3);
  EXPECT_GE(Time::untilFixedStep(), Time::kNever);
  stepper->stopTimeAt3 = false;
  Time::setTimeScale(1.f);
  frames(1, 1.f / 60.f);
  EXPECT_EQ(stepper->steps, 4);  // what was left of the stopping frame is not stepped later
}

TEST_F(FixedStep, DisabledComponentsAndInactiveObjectsTakeNoSteps) {
  stepper->setEnabled(false);
  frames(2, 1.f / 60.f);
  EXPECT_EQ(stepper->steps, 0);
  stepper->setEnabled(true);
  obj->setActive(false);
  frames(2, 1.f / 60.f);
  EXPECT_EQ(stepper->steps, 0);
  obj->setActive(true);
  // Time spent disabled or inactive is not owed: six frames have passed in all, yet only these two
  // give steps.
  frames(2, 1.f / 60.f);
  EXPECT_EQ(stepper->steps, 2);
}

}  // namespace
