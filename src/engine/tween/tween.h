// Tweens: animate one float of a target over a duration, in game or real
// time, with the default ease-out curve and an optional completion action.
// A tween holds a weak handle to its target and dies with it.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

// The one default easing: ease-out (quadratic).
float easeOut(float t);

struct TweenDesc {
  float from = 0, to = 1, duration = 0.5f;
  bool realtime = false;
  std::function<void(float)> apply;      // writes the animated value
  std::function<void()> onComplete;      // runs once, after the last apply
};

class TweenManager {
 public:
  ~TweenManager();
  static TweenManager* current();

  // Starts a tween on `target` (its value is read by the caller into
  // desc.from). Returns an id for kill().
  int start(const Tracked* target, TweenDesc desc);
  void kill(int id);
  // Stops every tween of `target` without running completions.
  void killTarget(const Tracked* target);
  // Frame step 6: advances all tweens; completions run after their last apply.
  void tick(float gameDt, float realDt);
  size_t active() const;

 private:
  struct Entry {
    int id;
    std::shared_ptr<LifeBlock> target;
    TweenDesc d;
    float elapsed = 0;
    bool dead = false;
    long long startFrame = 0;  // a tween started during a frame counts from the next one
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace eng
