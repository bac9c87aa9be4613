#include "level/path_colors.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/content/content_loader.h"
#include "engine/content/errors.h"
#include "engine/core/color.h"

namespace {

constexpr const char* kPaletteFile = "colors.json";

// Read once per content folder: every ball of every level asks.
const std::map<std::string, std::string>& palette() {
  static std::string loadedFrom = "\n";  // no folder has this name
  static std::map<std::string, std::string> names;
  eng::ContentLoader* content = eng::ContentLoader::current();
  std::string root = content ? content->root() : "";
  if (root == loadedFrom) return names;
  loadedFrom = root;
  names.clear();
  if (!content) return names;
  try {
    nlohmann::json j = content->readJson(kPaletteFile);
    if (!j.is_object()) throw eng::ContentError(kPaletteFile, "", "not an object");
    for (auto& [name, value] : j.items()) {
      if (value.is_string() && eng::parseHtmlColor(value.get<std::string>()))
        names[name] = value.get<std::string>();
      else
        eng::Log::write(std::string(kPaletteFile) + ": " + name + " is not an HTML colour");
    }
  } catch (const eng::ContentError& e) {
    eng::Log::write(std::string("path colours: ") + e.what() + "; using the HTML colour names");
  }
  return names;
}

}  // namespace

std::optional<eng::Color> PathColor(const std::string& name) {
  const auto& names = palette();
  auto it = names.find(name);
  return eng::parseHtmlColor(it != names.end() ? it->second : name);
}
