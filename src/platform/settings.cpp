#include "platform/settings.h"

#include "engine/app/log.h"
#include "engine/content/content_loader.h"
#include "engine/content/errors.h"

std::string settingString(const std::string& key) {
  eng::ContentLoader* content = eng::ContentLoader::current();
  if (!content) return {};
  try {
    nlohmann::json j = content->readJson("settings.json");
    if (j.is_object() && j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
  } catch (const std::exception& e) {
    eng::Log::write(std::string("settings: ") + e.what());
  }
  return {};
}
