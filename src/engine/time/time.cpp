#include "engine/time/time.h"

namespace eng {

namespace {
Time g_fallback;
Time* g_time = &g_fallback;
}  // namespace

Time* Time::current() { return g_time; }
void Time::setCurrent(Time* t) { g_time = t ? t : &g_fallback; }

float Time::deltaTime() { return g_time->delta(); }
float Time::unscaledDeltaTime() { return g_time->realDelta(); }
float Time::timeScale() { return g_time->scale(); }
void Time::setTimeScale(float s) { g_time->setScale(s); }
double Time::time() { return g_time->gameTime(); }
double Time::realtime() { return g_time->realTime(); }
long long Time::frameCount() { return g_time->frames(); }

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
