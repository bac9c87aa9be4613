#include "engine/loop/engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

Engine::Engine(const std::string& contentRoot) : content(contentRoot), scenes(world, content) {
  context_.engine = this;
  context_.world = &world;
  context_.time = &time;
  context_.input = &input;
  context_.executor = &executor;
  context_.sequences = &sequences;
  // A component that goes takes its timed sequences with it (through the
  // current scheduler, so none is reached once this engine is gone).
  world.onComponentGone(stopSequencesOf);
  context_.tweens = &tweens;
  context_.scenes = &scenes;
  context_.content = &content;
  makeCurrent();
}

Engine::~Engine() {
  // Objects go first, while every service they may call still exists.
  world.clearScene();
  world.flushDestroyed();
  if (&Context::current() == &context_) Context::setCurrent(nullptr);
}

Engine* Engine::current() { return Context::current().engine; }

void Engine::makeCurrent() { Context::setCurrent(&context_); }

void Engine::addModule(std::unique_ptr<EngineModule> m) {
  modules_.push_back(std::move(m));
  modules_.back()->attach(context_);
}

double Engine::dueIn() const {
  if (!input.idle() || input.count() > 0 || tweens.active() > 0) return 0.0;
  double due = std::min(sequences.dueIn(time.scale()), time.wakeRequest());
  for (auto& m : modules_) due = std::min(due, m->dueIn());
  // One shown between its last two steps is drawn again once it stands.
  if (!world.smoothMotionSettled()) due = std::min(due, time.untilNextStep());
  return std::max(0.0, due);
}

void Engine::scriptFrameTime(float dt) {
  double steps = std::ceil(static_cast<double>(dt) / static_cast<double>(Time::kFixedStep)) + 1.0;
  setFixedStepCap(static_cast<int>(std::clamp(steps, static_cast<double>(kDefaultFixedStepCap), 1e6)));
}

void Engine::frame(float dt) {
  time.beginFrame(dt);
  input.beginFrame();
  for (auto& m : modules_) m->afterInput();
  executor.drain();
  world.runStarts();
  world.runUpdates();
  sequences.tick(time.delta(), time.realDelta());
  tweens.tick(time.delta(), time.realDelta());
  for (auto& m : modules_) m->afterTweens(time.delta(), time.realDelta());
  while (time.beginFixedStep(fixedStepCap_)) {
    world.beforeFixedStep();
    world.runFixedUpdates();
    for (auto& m : modules_) m->physics(Time::kFixedStep);
    world.afterFixedStep();
    time.endFixedStep();
  }
  if (!(time.scale() > 0.f)) {
    // Time stands still (a pause, a level's end): smoothly moving objects
    // show where they stand, the contact where it happened.
    world.beforeFixedStep();
    world.afterFixedStep();
  }
  world.flushDestroyed();
  scenes.performPending();
}

}  // namespace eng
