#include "engine/time/time.h"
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
  realDt_ = realDt < 0.f ? 0.f : realDt;
  gameTime_ += static_cast<double>(delta());
  realTime_ += static_cast<double>(realDt_);
  ++frames_;
  wake_ = kNever;
}

void Time::wakeIn(double realSeconds) {
  if (Time* t = current(); t && realSeconds < t->wake_) t->wake_ = realSeconds < 0 ? 0 : realSeconds;
}

}  // namespace eng
