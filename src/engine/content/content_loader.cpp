#include "engine/content/content_loader.h"

#include "engine/content/content_json.h"
#include "engine/core/context.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
// Sprites and sounds of a phone game are far smaller than this.
constexpr std::uintmax_t kMaxAssetBytes = 32u << 20;

// "level_2" < "level_10".
bool naturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t i2 = i, j2 = j;
      while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
      while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
      std::string na = a.substr(i, i2 - i), nb = b.substr(j, j2 - j);
      na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
      nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = i2;
      j = j2;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}
}  // namespace

bool isSafeRelativePath(const std::string& rel) {
  if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos)
    return false;
  std::stringstream ss(rel);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part == "..") return false;
  return true;
}

ContentLoader::ContentLoader(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

ContentLoader* ContentLoader::current() { return Context::current().content; }

nlohmann::json ContentLoader::readJson(const std::string& rel) const {
  if (!isSafeRelativePath(rel)) throw ContentError(rel, "", "not a path inside the content folder");
  return readContentJson((fs::path(root_) / rel).string(), rel);
}

void ContentLoader::loadSceneList() {
  const std::string file = "scenes.json";
  nlohmann::json j = readJson(file);
  ParseCtx c(this, file, "", nullptr);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) c.fail("expected {\"scenes\": [...]}");
  scenes_.clear();
  const auto& arr = j["scenes"];
  for (size_t i = 0; i < arr.size(); ++i) {
    ParseCtx ci = c.at("scenes").at(i);
    const auto& e = arr[i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string())
      ci.fail("expected {\"name\": ..., \"file\": ...}");
    std::string name = e["name"].get<std::string>();
    if (sceneIndex(name) >= 0) ci.fail("scene \"" + name + "\" listed twice");
    std::string f = e["file"].get<std::string>();
    if (!isSafeRelativePath(f)) ci.at("file").fail("not a path inside the content folder");
    scenes_.push_back({name, f});
  }
  if (scenes_.empty()) c.at("scenes").fail("the scene list is empty");
}

int ContentLoader::sceneIndex(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const SceneBlueprint> ContentLoader::scene(const std::string& name) {
  if (auto it = sceneCache_.find(name); it != sceneCache_.end()) return it->second;
  int idx = sceneIndex(name);
  if (idx < 0) throw ContentError("scenes.json", "", "no scene named \"" + name + "\"");
  const std::string& file = scenes_[static_cast<size_t>(idx)].file;
  // A file that is not there is the list's fault: it names it.
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(fs::path(root_) / file, ec)))
    throw ContentError("scenes.json", "/scenes/" + std::to_string(idx) + "/file", "file not found: " + file);
  auto sc = parseScene(readJson(file), file);
  if (sc->name != name)
    throw ContentError(file, "/name", "names the scene \"" + sc->name + "\" but the list calls it \"" + name + "\"");
  sceneCache_[name] = sc;
  return sc;
}

std::shared_ptr<const SceneBlueprint> ContentLoader::sceneFromText(const std::string& text, const std::string& file) {
  return parseScene(parseContentJson(text, file), file);
}

std::shared_ptr<const SceneBlueprint> ContentLoader::parseScene(const nlohmann::json& j, const std::string& file) {
  try {
    return parseSceneTree(j, file);
  } catch (const nlohmann::json::exception& e) {
    // The readers check each value's type before they take it; should one
    // slip through, it is still this file's error, not a crash.
    throw ContentError(file, "", e.what());
  }
}

std::shared_ptr<const SceneBlueprint> ContentLoader::parseSceneTree(const nlohmann::json& j, const std::string& file) {
  auto notes = std::make_shared<RefNotes>();
  ParseCtx c(this, file, "", notes);
  if (!j.is_object()) c.fail("expected a scene object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "objects") c.at(it.key()).fail("unknown key");
  if (!j.contains("name") || !j["name"].is_string()) c.at("name").fail("expected the scene's name");
  auto sc = std::make_shared<SceneBlueprint>();
  sc->name = j["name"].get<std::string>();
  sc->file = file;
  if (j.contains("objects")) {
    const auto& objs = j["objects"];
    if (!objs.is_array()) c.at("objects").fail("expected an array");
    for (size_t i = 0; i < objs.size(); ++i) sc->roots.push_back(parseObject(objs[i], c.at("objects").at(i)));
  }
  checkRefs(*notes, nullptr, &sc->roots);
  return sc;
}

Template ContentLoader::templateFile(const std::string& rel, const ParseCtx& from) {
  if (auto it = templateCache_.find(rel); it != templateCache_.end()) return it->second;
  if (!isSafeRelativePath(rel)) from.fail("\"" + rel + "\" is not a path inside the content folder");
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), rel) != loadingTemplates_.end())
    from.fail("template \"" + rel + "\" includes itself");
  nlohmann::json j;
  try {
    j = readJson(rel);
  } catch (const ContentError& e) {
    if (e.path().empty()) from.fail("template " + e.reason() + ": " + rel);
    throw;
  }
  loadingTemplates_.push_back(rel);
  ParseCtx unit = from.newUnit(rel, "");
  std::shared_ptr<ObjectBlueprint> bp;
  try {
    bp = parseObject(j, unit);
  } catch (const nlohmann::json::exception& e) {
    loadingTemplates_.pop_back();
    throw ContentError(rel, "", e.what());
  } catch (...) {
    loadingTemplates_.pop_back();
    throw;
  }
  loadingTemplates_.pop_back();
  checkRefs(*unit.notes(), bp.get(), nullptr);
  for (auto& check : checks_) check(rel, j, unit);
  templateCache_[rel] = bp;
  return bp;
}

Template ContentLoader::templateFromJson(const nlohmann::json& j, const std::string& rel, const ParseCtx& from) {
  ParseCtx unit = from.newUnit(rel, "");
  std::shared_ptr<ObjectBlueprint> bp;
  try {
    bp = parseObject(j, unit);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(rel, "", e.what());
  }
  checkRefs(*unit.notes(), bp.get(), nullptr);
  for (auto& check : checks_) check(rel, j, unit);
  return bp;
}

std::vector<std::string> ContentLoader::jsonFilesIn(const std::string& relDir, const ParseCtx& from) const {
  std::string dir = relDir;
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  if (!isSafeRelativePath(dir)) from.fail("\"" + relDir + "\" is not a folder inside the content folder");
  std::error_code ec;
  fs::path p = fs::path(root_) / dir;
  if (!fs::is_directory(p, ec)) from.fail("folder not found: " + relDir);
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(p, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end(), naturalLess);
  for (auto& n : names) n = dir + "/" + n;
  return names;
}

std::string ContentLoader::assetPath(const std::string& rel, const ParseCtx& from, int64_t* changedNs) const {
  if (!isSafeRelativePath(rel)) from.fail("\"" + rel + "\" is not a path inside the content folder");
  std::string p = (fs::path(root_) / rel).string();
  // One stat for all three (a scene names a picture many times: the menu
  // scenes' buttons some sixty).
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) from.fail("missing asset " + rel);
  if (static_cast<uintmax_t>(st.st_size) > kMaxAssetBytes) from.fail("asset " + rel + " is too large");
  if (changedNs) *changedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return p;
}

}  // namespace eng
