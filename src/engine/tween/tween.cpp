#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/time/time.h"

namespace eng {

float easeOut(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return 1.f - (1.f - t) * (1.f - t);
}

TweenManager::~TweenManager() = default;
TweenManager* TweenManager::current() { return Context::current().tweens; }

int TweenManager::start(const Tracked* target, TweenDesc desc) {
  Entry e;
  e.id = nextId_++;
  e.target = target ? target->lifeBlock() : nullptr;
  e.d = std::move(desc);
  e.startFrame = Time::frameCount();
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

void TweenManager::kill(int id) {
  for (auto& e : entries_)
    if (e.id == id) e.dead = true;
}

void TweenManager::killTarget(const Tracked* target) {
  if (!target) return;
  for (auto& e : entries_)
    if (e.target == target->lifeBlock()) e.dead = true;
}

void TweenManager::tick(float gameDt, float realDt) {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    if (!entries_[i].target || !entries_[i].target->self) {  // target destroyed
      entries_[i].dead = true;
      continue;
    }
    if (entries_[i].startFrame == Time::frameCount()) continue;
    Entry& e = entries_[i];
    e.elapsed += e.d.realtime ? realDt : gameDt;
    float t = e.d.duration > 0 ? e.elapsed / e.d.duration : 1.f;
    bool done = t >= 1.f;
    float v = done ? e.d.to : e.d.from + (e.d.to - e.d.from) * easeOut(t);
    // Copy out: apply and completion may start tweens and move the vector.
    auto apply = e.d.apply;
    if (apply) apply(v);
    if (done && !entries_[i].dead) {
      entries_[i].dead = true;
      auto complete = std::move(entries_[i].d.onComplete);
      if (complete) complete();
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e.dead; }), entries_.end());
}

size_t TweenManager::active() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.dead; }));
}

}  // namespace eng
