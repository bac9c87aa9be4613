#include "level/level_templates.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_loader.h"
#include "engine/content/parse_context.h"

namespace {

using nlohmann::json;

std::string levelSceneFile(const eng::ContentLoader& content) {
  json list = content.readJson("scenes.json");
  if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) return {};
  for (const auto& e : list["scenes"])
    if (e.is_object() && e.value("name", std::string()) == "LEVEL_PLAY" && e.contains("file") && e["file"].is_string())
      return e["file"].get<std::string>();
  return {};
}

// The level_prefabs value of the first LevelDetailManager in the tree.
const json* findPrefabs(const json& objects) {
  if (!objects.is_array()) return nullptr;
  for (const auto& o : objects) {
    if (!o.is_object()) continue;
    if (o.contains("components") && o["components"].is_array())
      for (const auto& c : o["components"])
        if (c.is_object() && c.value("type", std::string()) == "LevelDetailManager" && c.contains("level_prefabs"))
          return &c["level_prefabs"];
    if (o.contains("children"))
      if (const json* p = findPrefabs(o["children"])) return p;
  }
  return nullptr;
}

}  // namespace

int LevelTemplateCount() {
  eng::ContentLoader* content = eng::ContentLoader::current();
  if (!content) return -1;
  try {
    std::string file = levelSceneFile(*content);
    if (file.empty()) return -1;
    json scene = content->readJson(file);
    const json* prefabs = scene.is_object() && scene.contains("objects") ? findPrefabs(scene["objects"]) : nullptr;
    if (!prefabs) return -1;
    if (prefabs->is_array()) return static_cast<int>(prefabs->size());
    if (prefabs->is_string()) {
      eng::ParseCtx ctx(content, file, "", nullptr);
      return static_cast<int>(content->jsonFilesIn(prefabs->get<std::string>(), ctx).size());
    }
  } catch (const std::exception&) {
    // The level scene itself reports bad content when it loads.
  }
  return -1;
}
