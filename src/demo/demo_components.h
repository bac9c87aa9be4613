// Components of the engine's demo scene (content/scenes/demo.json). They
// exist to exercise the engine: every-frame steps, sequences in game and
// real time, clones, destroys and scene loads. They are not part of the game.
#pragma once
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/blueprint.h"
#include "engine/render/particle_system.h"
#include "engine/core/component.h"
#include "engine/time/sequence.h"

namespace demo {

// Turns its object by `degreesPerSecond` of game time.
class Spinner : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float degreesPerSecond = 90.f;
  void update() override;
  void Reverse() { degreesPerSecond = -degreesPerSecond; }
};

// Clones `item` under its object every `interval` seconds of game time (a
// sequence), and destroys each clone `lifetime` seconds of real time later.
class Spawner : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Template item;
  float interval = 0.5f;
  float lifetime = 1.0f;
  int spawned = 0;
  int maxAlive = 8;
  void start() override;
  eng::Sequence spawnLoop();
  eng::Sequence expire(eng::Ref<eng::GameObject> clone);
  void SpawnNow();
};

// Counts its steps and can load another scene from a binding.
class SceneHopper : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  std::string nextScene;
  int awakes = 0, starts = 0, updates = 0;
  void awake() override { ++awakes; }
  void start() override { ++starts; }
  void update() override { ++updates; }
  void Hop();
  void HopTo(int buildIndex);
};

// Opens and closes a panel with the shared pop animation, with a sound and
// a burst of particles.
class PanelOpener : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::AudioSource> sound;
  eng::Ref<eng::ParticleSystem> burst;
  int opened = 0;
  void Open();
  void Close();
};

void registerDemoComponents();

}  // namespace demo
