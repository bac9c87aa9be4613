// The content folder: the scene list, scene and template files (JSON) and
// asset files. Everything read is checked; problems raise ContentError with
// the file, the JSON path and the reason.
//
// content/scenes.json: {"scenes": [{"name": "demo", "file": "scenes/demo.json"}, ...]}
// The order of that list gives the build index of each scene.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/blueprint.h"

namespace eng {

struct SceneBlueprint {
  std::string name;
  std::string file;
  std::vector<std::shared_ptr<ObjectBlueprint>> roots;
};

struct SceneEntry {
  std::string name;
  std::string file;
};

class ContentLoader {
 public:
  explicit ContentLoader(std::string root);

  static ContentLoader* current();

  const std::string& root() const { return root_; }
  // Reads content/scenes.json (throws ContentError).
  void loadSceneList();
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  int sceneIndex(const std::string& name) const;  // -1 when unknown

  // Parses (once, then cached) the scene with this name.
  std::shared_ptr<const SceneBlueprint> scene(const std::string& name);
  // Parses a scene from JSON text (tests, tools); `file` names it in errors.
  std::shared_ptr<const SceneBlueprint> sceneFromText(const std::string& text, const std::string& file);
  // Parses (once, then cached) a template file relative to the root.
  Template templateFile(const std::string& rel, const ParseCtx& from);
  // Parses a template made at run time (not cached); `rel` names it in
  // errors and for the template checks, as if it were that file.
  Template templateFromJson(const nlohmann::json& j, const std::string& rel, const ParseCtx& from);
  // The .json files of a folder relative to the root, in natural order.
  std::vector<std::string> jsonFilesIn(const std::string& relDir, const ParseCtx& from) const;

  // Full path of an asset file relative to the root. Refuses absolute paths,
  // "..", and files that do not exist. `changedNs`, when given: when the
  // file last changed (nanoseconds), from the same look at the file.
  std::string assetPath(const std::string& rel, const ParseCtx& from, int64_t* changedNs = nullptr) const;
  // Reads and parses a JSON file relative to the root (bounded in size and
  // depth, see content_json.h).
  nlohmann::json readJson(const std::string& rel) const;

  // An extra check run on every template file read (the game checks its
  // level rules here); it refuses a file by calling ctx.fail(reason).
  using TemplateCheck = std::function<void(const std::string& rel, const nlohmann::json& j, const ParseCtx& ctx)>;
  void addTemplateCheck(TemplateCheck check) { checks_.push_back(std::move(check)); }

 private:
  std::shared_ptr<const SceneBlueprint> parseScene(const nlohmann::json& j, const std::string& file);
  std::shared_ptr<const SceneBlueprint> parseSceneTree(const nlohmann::json& j, const std::string& file);
  std::string root_;
  std::vector<SceneEntry> scenes_;
  std::map<std::string, std::shared_ptr<const SceneBlueprint>> sceneCache_;
  std::map<std::string, Template> templateCache_;
  std::vector<std::string> loadingTemplates_;
  std::vector<TemplateCheck> checks_;  // to refuse a template that includes itself
};

// True when rel is a plain relative path inside the content folder.
bool isSafeRelativePath(const std::string& rel);

}  // namespace eng
