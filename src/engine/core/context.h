// The services the engine's static helpers act on: Objects::find,
// Time::deltaTime, Input::touchCount, Scenes::load, Physics2D::rayCast,
// AudioSource::play, tweens, timed sequences, the main-thread executor.
//
// Each engine keeps one Context naming its own services (its modules add
// theirs when they are added); Engine::makeCurrent makes that context the
// current one in one step and the engine's end clears it, so the services
// can never be out of step with each other. Code without an engine (a
// physics test, a benchmark) makes a context of its own current for a
// scope with Context::Scope. Main thread only.
//
// Truly process-wide, not per engine: App (data folder, quit flag, opened
// addresses, the seeded random generator), Prefs, Log, Screen and
// Registry::global (see docs/engine.md).
#pragma once

namespace eng {

class AudioSystem;
class ContentLoader;
class Engine;
class Input;
class MainThreadExecutor;
class Physics2D;
class Scenes;
class SequenceScheduler;
class Time;
class TweenManager;
class World;

struct Context {
  Engine* engine = nullptr;
  World* world = nullptr;
  Time* time = nullptr;
  Input* input = nullptr;
  MainThreadExecutor* executor = nullptr;
  SequenceScheduler* sequences = nullptr;
  TweenManager* tweens = nullptr;
  Scenes* scenes = nullptr;
  ContentLoader* content = nullptr;
  Physics2D* physics = nullptr;  // added by the physics module
  AudioSystem* audio = nullptr;  // added by the audio system

  // The current context: every service empty when there is none.
  static const Context& current();
  // Engine::makeCurrent and ~Engine; nullptr for none.
  static void setCurrent(const Context* context);

  // Makes `context` current until the scope ends, then the one before.
  class Scope {
   public:
    explicit Scope(const Context& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const Context* before_;
  };
};

}  // namespace eng
