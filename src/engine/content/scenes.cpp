#include "engine/content/scenes.h"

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
  for (const SceneEntry& e : s->content_.scenes())
    if (e.name == name) {
      s->expected_.scenes.push_back(name);
      s->expected_.files.push_back(e.file);
    }
  s->expected_.files.insert(s->expected_.files.end(), alsoFiles.begin(), alsoFiles.end());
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
