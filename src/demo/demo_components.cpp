#include "demo/demo_components.h"

#include "engine/app/log.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_builder.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_tweens.h"
#include "engine/content/objects.h"
#include "engine/content/scenes.h"
#include "engine/time/time.h"

namespace demo {

using namespace eng;

void Spinner::update() { gameObject()->localRotation += degreesPerSecond * Time::deltaTime(); }

void Spinner::bind() {
  Registry::global()
      .add<Spinner>("Spinner")
      .field("degreesPerSecond", &Spinner::degreesPerSecond)
      .op("Reverse", &Spinner::Reverse);
}

void Spawner::start() { startSequence(spawnLoop()); }

Sequence Spawner::spawnLoop() {
  for (;;) {
    co_await WaitSeconds(interval);
    SpawnNow();
  }
}

void Spawner::SpawnNow() {
  if (!item || static_cast<int>(gameObject()->childCount()) >= maxAlive) return;
  float x = static_cast<float>(spawned % 5) - 2.f;
  GameObject* c = Objects::cloneAt(item, Vec3(x, 0, 0), gameObject());
  ++spawned;
  startSequence(expire(Ref<GameObject>(c)));
}

Sequence Spawner::expire(Ref<GameObject> clone) {
  co_await WaitRealSeconds(lifetime);
  if (clone) Objects::destroy(clone.get());
}

void Spawner::bind() {
  Registry::global()
      .add<Spawner>("Spawner")
      .field("item", &Spawner::item)
      .field("interval", &Spawner::interval)
      .field("lifetime", &Spawner::lifetime)
      .field("maxAlive", &Spawner::maxAlive)
      .field("spawned", &Spawner::spawned)
      .op("SpawnNow", &Spawner::SpawnNow)
      .sequence("spawnLoop", &Spawner::spawnLoop);
}

void SceneHopper::Hop() {
  Log::write("hop to " + nextScene);
  Scenes::load(nextScene);
}

void SceneHopper::HopTo(int buildIndex) { Scenes::load(buildIndex); }

void SceneHopper::bind() {
  Registry::global()
      .add<SceneHopper>("SceneHopper")
      .field("nextScene", &SceneHopper::nextScene)
      .field("updates", &SceneHopper::updates)
      .op("Hop", &SceneHopper::Hop)
      .op("HopTo", &SceneHopper::HopTo);
}

void PanelOpener::Open() {
  ++opened;
  popIn(panel.get(), true);
  if (sound) sound->play();
  if (burst) burst->play();
}

void PanelOpener::Close() { popOut(panel.get(), true); }

void PanelOpener::bind() {
  Registry::global()
      .add<PanelOpener>("PanelOpener")
      .field("panel", &PanelOpener::panel)
      .field("sound", &PanelOpener::sound)
      .field("burst", &PanelOpener::burst)
      .field("opened", &PanelOpener::opened)
      .op("Open", &PanelOpener::Open)
      .op("Close", &PanelOpener::Close);
}

void registerDemoComponents() {
  PanelOpener::bind();
  Spinner::bind();
  Spawner::bind();
  SceneHopper::bind();
}

}  // namespace demo
