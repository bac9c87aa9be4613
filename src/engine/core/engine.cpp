#include "engine/core/engine.h"

#include <algorithm>

namespace eng {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(const std::string& contentRoot) : content(contentRoot), scenes(world, content) { makeCurrent(); }

Engine::~Engine() {
  // Objects go first, while every service they may call still exists.
  world.clearScene();
  world.flushDestroyed();
  if (g_engine == this) {
    g_engine = nullptr;
    World::setCurrent(nullptr);
    Time::setCurrent(nullptr);
    Input::setCurrent(nullptr);
    MainThreadExecutor::setCurrent(nullptr);
    SequenceScheduler::setCurrent(nullptr);
    TweenManager::setCurrent(nullptr);
    Scenes::setCurrent(nullptr);
    ContentLoader::setCurrent(nullptr);
  }
}

Engine* Engine::current() { return g_engine; }

void Engine::makeCurrent() {
  g_engine = this;
  World::setCurrent(&world);
  Time::setCurrent(&time);
  Input::setCurrent(&input);
  MainThreadExecutor::setCurrent(&executor);
  SequenceScheduler::setCurrent(&sequences);
  TweenManager::setCurrent(&tweens);
  Scenes::setCurrent(&scenes);
  ContentLoader::setCurrent(&content);
  for (auto& m : modules_) m->activate();
}

void Engine::addModule(std::unique_ptr<EngineModule> m) {
  modules_.push_back(std::move(m));
  if (g_engine == this) modules_.back()->activate();
}

double Engine::dueIn() const {
  if (!input.idle() || input.count() > 0 || tweens.active() > 0) return 0.0;
  double due = std::min(sequences.dueIn(time.scale()), time.wakeRequest());
  for (auto& m : modules_) due = std::min(due, m->dueIn());
  return std::max(0.0, due);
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
  for (auto& m : modules_) m->physics(time.delta());
  world.flushDestroyed();
  scenes.performPending();
}

}  // namespace eng
