// Timed sequences: C++20 coroutines owned by a component. A sequence runs
// at once up to its first wait, then resumes at step 5 of a later frame.
//
//   eng::Sequence Fade() {
//     co_await eng::WaitSeconds{0.5f};          // game time
//     co_await eng::WaitRealSeconds{1.0f};      // real time
//     co_await eng::NextFrame{};
//   }
//   startSequence(Fade());
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/time/coroutine.h"

namespace eng {

class Component;

struct WaitState {
  enum Kind { None, Game, Real, Frame } kind = None;
  double remaining = 0;
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

template <WaitState::Kind K>
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = WaitState{K, seconds};
  }
  void await_resume() const noexcept {}
};

// Waits in game time: does not advance while the time scale is 0.
struct WaitSeconds : WaitAwaiter<WaitState::Game> {
  explicit WaitSeconds(double s) { seconds = s; }
};
// Waits in real (unscaled) time.
struct WaitRealSeconds : WaitAwaiter<WaitState::Real> {
  explicit WaitRealSeconds(double s) { seconds = s; }
};
// Waits until the next frame's sequence step.
struct NextFrame : WaitAwaiter<WaitState::Frame> {};

// Runs every sequence of every component; one per engine.
class SequenceScheduler {
 public:
  ~SequenceScheduler();
  static SequenceScheduler* current();

  // Starts `seq` owned by `owner`: runs it at once to its first wait.
  void start(Component* owner, Sequence seq);
  // Frame step 5: advances waits by this frame's times and resumes those due.
  void tick(float gameDt, float realDt);
  void stopOwnedBy(const Component* owner);
  size_t running() const;
  // Real seconds until a sequence resumes at this time scale (0: at the
  // next frame; Time::kNever: none waits for time, e.g. all wait in game
  // time while it stands still).
  double dueIn(float timeScale) const;

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerRaw;
    Sequence::Handle h;
    long long waitFrame;  // frame in which the current wait began: it counts from the next one
  };
  void resume(Entry& e);
  std::vector<Entry> entries_;
  bool ticking_ = false;
};

// Used by World when a component dies.
void stopSequencesOf(const Component* owner);

}  // namespace eng
