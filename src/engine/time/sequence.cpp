#include "engine/time/sequence.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace eng {

SequenceScheduler* SequenceScheduler::current() { return Context::current().sequences; }

SequenceScheduler::~SequenceScheduler() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

void SequenceScheduler::start(Component* owner, Sequence seq) {
  Sequence::Handle h = seq.release();
  if (!h) return;
  entries_.push_back(Entry{Ref<Component>(owner), owner, h, Time::frameCount()});
  resume(entries_.back());
}

void SequenceScheduler::resume(Entry& e) {
  // Copy out: resuming may start other sequences and move the vector.
  Sequence::Handle h = e.h;
  h.promise().wait = WaitState{};
  h.resume();
  if (h.done()) {
    for (auto& x : entries_)
      if (x.h == h) {
        x.h.destroy();
        x.h = {};
      }
  }
}

void SequenceScheduler::tick(float gameDt, float realDt) {
  ticking_ = true;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].h) continue;
    if (!entries_[i].owner) {  // owner died without telling us
      entries_[i].h.destroy();
      entries_[i].h = {};
      continue;
    }
    // A wait begun during this frame counts from the next one; one begun
    // between frames counts this frame's time.
    if (entries_[i].waitFrame == Time::frameCount()) continue;
    WaitState& w = entries_[i].h.promise().wait;
    bool due = false;
    switch (w.kind) {
      case WaitState::Game: w.remaining -= gameDt; due = w.remaining <= 1e-9; break;
      case WaitState::Real: w.remaining -= realDt; due = w.remaining <= 1e-9; break;
      case WaitState::Frame:
      case WaitState::None: due = true; break;
    }
    if (due) {
      entries_[i].waitFrame = Time::frameCount();
      resume(entries_[i]);
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.h; }),
                 entries_.end());
  ticking_ = false;
}

void SequenceScheduler::stopOwnedBy(const Component* owner) {
  for (auto& e : entries_)
    if (e.h && e.ownerRaw == owner) {
      e.h.destroy();
      e.h = {};
    }
  if (!ticking_)
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.h; }),
                   entries_.end());
}

size_t SequenceScheduler::running() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.h; }));
}

double SequenceScheduler::dueIn(float timeScale) const {
  double due = Time::kNever;
  for (const auto& e : entries_) {
    if (!e.h || !e.owner) continue;
    const WaitState& w = e.h.promise().wait;
    double in = w.kind == WaitState::Real                      ? w.remaining
                : w.kind == WaitState::Game && timeScale > 0.f ? w.remaining / timeScale
                : w.kind == WaitState::Game                    ? Time::kNever
                                                               : 0.0;
    due = std::min(due, std::max(0.0, in));
  }
  return due;
}

void stopSequencesOf(const Component* owner) {
  if (SequenceScheduler* s = SequenceScheduler::current()) s->stopOwnedBy(owner);
}

// Component helpers that need the scheduler.
void Component::startSequence(Sequence seq) {
  if (auto* s = SequenceScheduler::current()) s->start(this, std::move(seq));
}

bool Component::startSequence(const std::string& name) {
  const ComponentType* t = type();
  const SequenceDesc* d = t ? t->sequence(name) : nullptr;
  if (!d) return false;
  startSequence(d->make(*this));
  return true;
}

}  // namespace eng
