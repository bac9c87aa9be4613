// Test-only components that write what happens to them into one journal.
#pragma once
#include <string>
#include <vector>

#include "engine/content/binding.h"
#include "engine/content/type_builder.h"
#include "engine/core/component.h"
#include "engine/content/objects.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"

namespace probes {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}
inline void note(const std::string& s) { journal().push_back(s); }

// Journals every lifecycle step as "<label>.<step>".
class Probe : public eng::Component {
 public:
  std::string label = "p";
  float value = 0.f;
  int count = 0;
  eng::Ref<eng::GameObject> other;
  eng::Template spawn;
  bool cloneOnAwake = false;
  bool destroyOtherOnUpdate = false;
  eng::EventList onPoke;

  void awake() override {
    note(label + ".awake");
    if (cloneOnAwake && spawn) eng::Objects::clone(spawn, gameObject());
  }
  void start() override { note(label + ".start"); }
  void update() override {
    note(label + ".update");
    if (destroyOtherOnUpdate && other) eng::Objects::destroy(other.get());
  }
  void onDestroy() override { note(label + ".destroy"); }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  eng::Sequence waitGame() {
    co_await eng::WaitSeconds(0.5);
    note(label + ".game-wait-over");
  }
  eng::Sequence waitReal() {
    co_await eng::WaitRealSeconds(0.5);
    note(label + ".real-wait-over");
  }
};

inline void registerProbes() {
  eng::Registry::global()
      .add<Probe>("Probe")
      .field("label", &Probe::label)
      .field("value", &Probe::value)
      .field("count", &Probe::count)
      .field("other", &Probe::other)
      .field("spawn", &Probe::spawn)
      .field("cloneOnAwake", &Probe::cloneOnAwake)
      .field("destroyOtherOnUpdate", &Probe::destroyOtherOnUpdate)
      .field("onPoke", &Probe::onPoke)
      .op("Bump", &Probe::Bump)
      .op("Add", &Probe::Add)
      .sequence("waitGame", &Probe::waitGame)
      .sequence("waitReal", &Probe::waitReal);
}

}  // namespace probes
