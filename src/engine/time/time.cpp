#include "engine/time/time.h"

#include <algorithm>
#include "engine/core/context.h"

namespace eng {

namespace {
Time g_none;  // with no context: a clock that stands still
}  // namespace

Time* Time::current() {
  Time* t = Context::current().time;
  return t ? t : &g_none;
}

float Time::deltaTime() { return current()->delta(); }
float Time::unscaledDeltaTime() { return current()->realDelta(); }
float Time::timeScale() { return current()->scale(); }
void Time::setTimeScale(float s) { current()->setScale(s); }
double Time::time() { return current()->gameTime(); }
double Time::realtime() { return current()->realTime(); }
long long Time::frameCount() { return current()->frames(); }

void Time::beginFrame(float realDt) {
  inFixed_ = false;
  realDt_ = realDt < 0.f ? 0.f : realDt;
  gameTime_ += static_cast<double>(delta());
  fixedAcc_ += static_cast<double>(delta());
  stepsThisFrame_ = 0;
  realTime_ += static_cast<double>(realDt_);
  ++frames_;
  wake_ = kNever;
}

long long Time::fixedStepCount() { return current()->fixedSteps(); }
double Time::untilFixedStep() { return current()->untilNextStep(); }

float Time::stepFraction() {
  const Time* t = current();
  return t ? t->fraction() : 1.f;
}

float Time::fraction() const {
  double f = fixedAcc_ / static_cast<double>(kFixedStep);
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

namespace {
// Frame times are floats: 1/90 s three times is a hair under 1/30 s. A
// step is due once the carried time is this close to it.
constexpr double kStepSlack = 1e-6;
}  // namespace

bool Time::beginFixedStep(int cap) {
  inFixed_ = false;
  if (!(scale_ > 0.f)) {
    // Time stopped within the frame (a level ended): what was left of
    // it is not stepped later.
    fixedAcc_ = 0.0;
    return false;
  }
  if (fixedAcc_ + kStepSlack < static_cast<double>(kFixedStep)) return false;
  if (stepsThisFrame_ >= cap) {
    fixedAcc_ = 0.0;
    return false;
  }
  fixedAcc_ -= static_cast<double>(kFixedStep);
  if (fixedAcc_ < 0.0) fixedAcc_ = 0.0;
  ++stepsThisFrame_;
  ++fixedSteps_;
  inFixed_ = true;
  return true;
}

double Time::untilNextStep() const {
  if (!(scale_ > 0.f)) return kNever;
  double left = static_cast<double>(kFixedStep) - fixedAcc_ - kStepSlack;
  return left > 0.0 ? left / static_cast<double>(scale_) : 0.0;
}

void Time::wakeIn(double realSeconds) {
  if (Time* t = current(); t && realSeconds < t->wake_) t->wake_ = realSeconds < 0 ? 0 : realSeconds;
}

}  // namespace eng
