#include "progress/level_packs.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "engine/content/content_loader.h"
#include "engine/content/parse_context.h"

namespace {

using nlohmann::json;

constexpr const char* kFile = "packs.json";

struct Cache {
  std::string root;
  bool read = false;
  std::vector<LevelPack> packs;
};
Cache& cache() {
  static Cache c;
  return c;
}

std::string text(const json& o, const char* key, const eng::ParseCtx& c, bool required = true) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) c.fail(std::string("missing \"") + key + "\"");
    return {};
  }
  if (!it->is_string() || it->get<std::string>().empty()) c.at(key).fail("expected a text");
  return it->get<std::string>();
}

// "teach": {"N": "text", ...}, N a level of the pack.
std::map<int, std::string> teachings(const json& o, const eng::ParseCtx& c, int levelCount) {
  std::map<int, std::string> out;
  auto it = o.find("teach");
  if (it == o.end()) return out;
  if (!it->is_object()) c.at("teach").fail("expected {\"level number\": \"text\", ...}");
  for (const auto& [key, v] : it->items()) {
    eng::ParseCtx at = c.at("teach").at(key);
    int level = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
    if (ec != std::errc() || end != key.data() + key.size() || level < 1 || level > levelCount)
      at.fail("expected a level number from 1 to " + std::to_string(levelCount));
    if (!v.is_string() || v.get<std::string>().empty()) at.fail("expected a text");
    out[level] = v.get<std::string>();
  }
  return out;
}

std::vector<LevelPack> readPacks(eng::ContentLoader& content) {
  eng::ParseCtx top(&content, kFile, "", nullptr);
  std::vector<LevelPack> packs;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(content.root()) / kFile, ec)) {
    LevelPack first;
    first.id = ProgressRecord::kFirstPack;
    first.name = "Levels";
    first.levels = "levels/";
    first.levelCount = static_cast<int>(content.jsonFilesIn(first.levels, top).size());
    packs.push_back(first);
    return packs;
  }
  json j = content.readJson(kFile);
  if (!j.is_object() || !j.contains("packs") || !j["packs"].is_array() || j["packs"].empty())
    top.fail("expected {\"packs\": [...]} with at least one pack");
  for (const auto& [key, v] : j.items())
    if (key != "packs") top.at(key).fail("unknown key");
  std::set<std::string> ids;
  const json& list = j["packs"];
  for (size_t i = 0; i < list.size(); ++i) {
    eng::ParseCtx c = top.at("packs").at(i);
    if (!list[i].is_object()) c.fail("expected an object");
    for (const auto& [key, v] : list[i].items())
      if (key != "id" && key != "name" && key != "idea" && key != "levels" && key != "picture" && key != "teach")
        c.at(key).fail("unknown key");
    LevelPack p;
    p.id = text(list[i], "id", c);
    p.name = text(list[i], "name", c);
    p.idea = text(list[i], "idea", c, false);
    p.levels = text(list[i], "levels", c);
    p.picture = text(list[i], "picture", c);
    content.assetPath(p.picture, c.at("picture"));  // refuses a missing picture
    p.levelCount = static_cast<int>(content.jsonFilesIn(p.levels, c.at("levels")).size());
    if (p.levelCount == 0) c.at("levels").fail("no level files in " + p.levels);
    p.teach = teachings(list[i], c, p.levelCount);
    if (!ids.insert(p.id).second) c.at("id").fail("\"" + p.id + "\" names two packs");
    if (i == 0 && p.id != ProgressRecord::kFirstPack)
      c.at("id").fail(std::string("the first pack must be \"") + ProgressRecord::kFirstPack + "\"");
    packs.push_back(p);
  }
  return packs;
}

}  // namespace

const std::vector<LevelPack>& LevelPacks::all() {
  static const std::vector<LevelPack> none;
  eng::ContentLoader* content = eng::ContentLoader::current();
  if (!content) return none;
  Cache& c = cache();
  if (!c.read || c.root != content->root()) {
    c.packs = readPacks(*content);
    c.root = content->root();
    c.read = true;
  }
  return c.packs;
}

const LevelPack* LevelPacks::find(const std::string& id) {
  for (const LevelPack& p : all())
    if (p.id == id) return &p;
  return nullptr;
}

StarTally LevelPacks::gameStars(const ProgressRecord& book) {
  StarTally t;
  for (const LevelPack& p : all()) {
    t.won += book.packStars(p.id);
    t.toWin += ProgressRecord::kMaxStars * p.levelCount;
  }
  return t;
}

PackStanding LevelPacks::standing(size_t index, const Player& player, const ProgressRecord& book) {
  const std::vector<LevelPack>& packs = all();
  PackStanding s;
  if (index >= packs.size()) return s;
  const LevelPack& pack = packs[index];
  PackCounters counters = PackCounters::Of(player, book, pack.id);
  s.won = std::clamp(counters.current_level - 1, 0, pack.levelCount);
  s.stars = book.packStars(pack.id);
  if (index == 0) {
    s.open = true;
    return s;
  }
  const LevelPack& before = packs[index - 1];
  PackCounters prior = PackCounters::Of(player, book, before.id);
  const int need = toOpenNext(before);
  s.open = std::clamp(prior.current_level - 1, 0, before.levelCount) >= need;
  if (!s.open) s.why = "Win " + std::to_string(need) + " levels of " + before.name;
  return s;
}

void LevelPacks::forget() { cache() = Cache{}; }
