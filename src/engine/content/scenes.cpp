#include "engine/content/scenes.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/content/content_loader.h"
#include "engine/core/context.h"
#include "engine/core/world.h"

namespace eng {


Scenes::Scenes(World& world, ContentLoader& content) : world_(world), content_(content) {}

Scenes* Scenes::current() { return Context::current().scenes; }

void Scenes::load(const std::string& name) {
  if (Scenes* s = current()) s->request(name);
}
void Scenes::load(int buildIndex) {
  if (Scenes* s = current()) s->request(buildIndex);
}
std::string Scenes::activeName() {
  Scenes* s = current();
  return s ? s->name() : std::string();
}
int Scenes::activeIndex() {
  Scenes* s = current();
  return s ? s->index() : -1;
}

void Scenes::request(const std::string& name) {
  if (content_.sceneIndex(name) < 0) {
    Log::write("scene \"" + name + "\" is not in the scene list; load ignored");
    return;
  }
  pending_ = name;
}

void Scenes::request(int buildIndex) {
  const auto& list = content_.scenes();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
    Log::write("no scene with build index " + std::to_string(buildIndex) + "; load ignored");
    return;
  }
  pending_ = list[static_cast<size_t>(buildIndex)].name;
}

void Scenes::expect(const std::string& name, const std::vector<std::string>& alsoFiles) {
  Scenes* s = current();
  if (!s) return;
  // Each once until taken: a run that never takes them (headless, the
  // driver) holds no more than the distinct names.
  auto add = [](std::vector<std::string>& to, const std::string& v) {
    if (std::find(to.begin(), to.end(), v) == to.end()) to.push_back(v);
  };
  for (const SceneEntry& e : s->content_.scenes())
    if (e.name == name) {
      add(s->expected_.scenes, name);
      add(s->expected_.files, e.file);
    }
  for (const std::string& f : alsoFiles) add(s->expected_.files, f);
}

Scenes::Expected Scenes::takeExpected() {
  Expected out;
  std::swap(out, expected_);
  return out;
}

int Scenes::index() const { return content_.sceneIndex(active_); }

void Scenes::performPending() {
  if (pending_.empty()) return;
  std::string name;
  name.swap(pending_);
  loadNow(name);
}

void Scenes::loadNow(const std::string& name) {
  auto bp = content_.scene(name);  // parse first: a bad file leaves the old scene
  world_.clearScene();
  active_ = name;
  std::vector<Template> roots(bp->roots.begin(), bp->roots.end());
  instantiateAll(world_, roots, nullptr);
}

}  // namespace eng
