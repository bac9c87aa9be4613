// Engine: the services of one running game, wired into the frame.
//
// Frame order (pinned by tests):
//   1. input for this frame (then modules' afterInput, e.g. UI capture)
//   2. drain the main-thread executor
//   3. first-frame steps not yet run (creation order)
//   4. every-frame steps (hierarchy order)
//   5. timed sequences whose wait is over
//   6. tweens; then modules' afterTweens (particles, animators, audio state)
//   7. fixed steps, none or several (Time::kFixedStep each): every
//      component's fixed step, then modules' physics step (contacts and
//      triggers delivered)
//   8. end of frame: destroy what was marked, then a requested scene load
//   9. render (by the backend, after frame())
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/context.h"
#include "engine/core/executor.h"
#include "engine/content/scenes.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace eng {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Adds the module's services to its engine's context (once, when added).
  virtual void attach(Context& /*context*/) {}
  virtual void afterInput() {}
  virtual void afterTweens(float /*gameDt*/, float /*realDt*/) {}
  // Once per fixed step, with the step's game time.
  virtual void physics(float /*gameDt*/) {}
  // Real seconds until the module needs a frame (0: every frame, as while
  // something it runs is moving; Time::kNever: only input can change it).
  virtual double dueIn() const { return Time::kNever; }
};

class Engine {
 public:
  explicit Engine(const std::string& contentRoot);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  // Makes this engine's context the one the static helpers act on.
  void makeCurrent();
  const Context& context() const { return context_; }

  void addModule(std::unique_ptr<EngineModule> m);
  template <class M>
  M* module() const {
    for (auto& m : modules_)
      if (auto* p = dynamic_cast<M*>(m.get())) return p;
    return nullptr;
  }

  // Runs steps 1 to 8 with a real frame time of dt seconds.
  void frame(float dt);
  // After a frame: real seconds until the next one has anything to do. 0
  // while something moves (a tween, a sequence waiting a frame, a touch, a
  // module's animation); the nearest timed wait otherwise; Time::kNever
  // when only input can change what is shown. A window loop sleeps that
  // long (input wakes it sooner); headless runs ignore it.
  double dueIn() const;
  // At most this many fixed steps a frame (a window after a stall slows
  // down instead of running away). A scripted run whose frame time is
  // longer than that many steps raises it so that no game time is lost.
  void setFixedStepCap(int steps) { fixedStepCap_ = steps < 1 ? 1 : steps; }
  int fixedStepCap() const { return fixedStepCap_; }
  static constexpr int kDefaultFixedStepCap = 8;
  // A scripted run (headless, the driver) whose every frame is `dt` long:
  // no stall to guard against, so the cap lets every frame's steps run.
  void scriptFrameTime(float dt);

  ContentLoader content;
  World world;
  Time time;
  Input input;
  MainThreadExecutor executor;
  SequenceScheduler sequences;
  TweenManager tweens;
  Scenes scenes;

 private:
  std::vector<std::unique_ptr<EngineModule>> modules_;
  int fixedStepCap_ = kDefaultFixedStepCap;
  Context context_;  // the services above and the modules
};

}  // namespace eng
