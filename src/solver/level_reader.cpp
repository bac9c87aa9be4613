#include "solver/level_reader.h"

#include "engine/content/content_json.h"

#include <cmath>
#include <filesystem>
#include <map>

namespace tintrail::solver {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxTemplateDepth = 8;

// A place in a content file: the file and the JSON path inside it.
struct Loc {
  std::string file, path;
  Loc at(const std::string& key) const { return {file, path + "/" + key}; }
  Loc at(size_t i) const { return at(std::to_string(i)); }
};

// An object as the game would build it (its template first, then its own
// keys), with where each part of it is written: a template's parts are
// written in the template's file.
struct Effective {
  json j;
  std::map<std::string, Loc> keys;                // "position", "scale", …
  std::vector<Loc> components;                    // by index in j["components"]
  std::map<std::pair<size_t, std::string>, Loc> fields;  // (component index, field)
  std::vector<Loc> children;                      // by index in j["children"]
};

struct Reader {
  std::string label;
  std::string contentDir;
  std::map<std::string, json> templates;
  LevelModel model;
  bool speedSeen = false;
  // The paths this reader speaks in are those of the level with every
  // template spliced in ("/children/1/CircleCollider2D/radius"); each
  // names, by its longest registered prefix, where it is really written.
  struct Origin {
    Loc loc;
    std::string usedBy;  // for a template's part: the file and place that used the template
  };
  std::map<std::string, Origin> origins;

  [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
    for (std::string prefix = path;; prefix.erase(prefix.rfind('/'))) {
      if (auto it = origins.find(prefix); it != origins.end()) {
        const Origin& o = it->second;
        std::string rest = path.substr(prefix.size());
        if (o.loc.file == label && o.usedBy.empty()) throw LevelFileError(label, o.loc.path + rest, reason);
        throw LevelFileError(o.loc.file, o.loc.path + rest, reason + " (in the template used by " + o.usedBy + ")");
      }
      if (prefix.find('/') == std::string::npos) break;
    }
    throw LevelFileError(label, path, reason);
  }

  // Registers where the parts of an object at `path` are written.
  void note(const std::string& path, const Effective& e, const std::string& usedBy) {
    auto add = [&](const std::string& p, const Loc& l) {
      origins[p] = {l, l.file == label ? std::string() : usedBy};
    };
    for (const auto& [key, l] : e.keys) add(path + "/" + key, l);
    if (e.j.contains("components") && e.j["components"].is_array())
      for (size_t i = 0; i < e.components.size() && i < e.j["components"].size(); ++i) {
        const json& c = e.j["components"][i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const std::string type = c["type"].get<std::string>();
        if (origins.count(path + "/" + type)) continue;  // the first of a type is the one read
        add(path + "/" + type, e.components[i]);
        for (const auto& [key, l] : e.fields)
          if (key.first == i) add(path + "/" + type + "/" + key.second, l);
      }
    for (size_t i = 0; i < e.children.size(); ++i) add(path + "/children/" + std::to_string(i), e.children[i]);
  }

  // Template paths come from the level file: keep them inside the content folder.
  const json& templateFile(const std::string& rel, const std::string& path) {
    auto it = templates.find(rel);
    if (it != templates.end()) return it->second;
    fs::path p(rel);
    if (rel.empty() || p.is_absolute() || p.has_root_name()) fail(path, "template path must be relative to the content folder");
    for (const auto& part : p)
      if (part == "..") fail(path, "template path must not leave the content folder");
    fs::path full = fs::path(contentDir) / p;
    json j;
    try {
      j = eng::readContentJson(full.string(), rel);
    } catch (const eng::ContentError& e) {
      fail(path, "template " + rel + ": " + e.what());
    }
    if (!j.is_object()) fail(path, "template " + rel + " is not a JSON object");
    return templates.emplace(rel, std::move(j)).first->second;
  }

  static float number(const json& v, const std::string& path, const Reader& r) {
    if (!v.is_number()) r.fail(path, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) r.fail(path, "number out of range");
    return static_cast<float>(d);
  }

  Vec2 vec(const json& v, const std::string& path) const {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) fail(path, "expected [x, y] or [x, y, z]");
    return {number(v[0], path + "/0", *this), number(v[1], path + "/1", *this)};
  }

  // Where each part of an object written at `at` is: all of it there.
  static Effective writtenAt(const json& obj, const Loc& at) {
    Effective e{obj, {}, {}, {}, {}};
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
      if (obj.contains(key)) e.keys[key] = at.at(key);
    if (obj.contains("components") && obj["components"].is_array())
      for (size_t i = 0; i < obj["components"].size(); ++i) {
        e.components.push_back(at.at("components").at(i));
        if (obj["components"][i].is_object())
          for (auto f = obj["components"][i].begin(); f != obj["components"][i].end(); ++f)
            e.fields[{i, f.key()}] = at.at("components").at(i).at(f.key());
      }
    if (obj.contains("children") && obj["children"].is_array())
      for (size_t i = 0; i < obj["children"].size(); ++i) e.children.push_back(at.at("children").at(i));
    return e;
  }

  // The object as the game would build it: template first, then the
  // instance's own keys, added components and field overrides. `path` is
  // the spliced path errors use, `at` where the object is written.
  Effective effective(const json& obj, const std::string& path, const Loc& at, int depth) {
    if (!obj.is_object()) fail(path, "expected an object");
    if (!obj.contains("prefab")) {
      if (obj.contains("set")) fail(path + "/set", "\"set\" needs a \"prefab\"");
      return writtenAt(obj, at);
    }
    if (depth > kMaxTemplateDepth) fail(path + "/prefab", "templates nested too deeply");
    if (!obj["prefab"].is_string()) fail(path + "/prefab", "expected a template file path");
    const std::string rel = obj["prefab"].get<std::string>();
    const json& written = templateFile(rel, path + "/prefab");
    // From here on a fault is the template's, not the file that names it.
    origins[path + "/prefab"] = {Loc{rel, ""}, at.file + " at " + at.path + "/prefab"};
    Effective eff = effective(written, path + "/prefab", Loc{rel, ""}, depth + 1);
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
      if (obj.contains(key)) {
        eff.j[key] = obj[key];
        eff.keys[key] = at.at(key);
      }
    for (const char* key : {"components", "children"}) {
      if (!obj.contains(key)) continue;
      if (!obj[key].is_array()) fail(path + "/" + key, "expected an array");
      if (!eff.j.contains(key)) eff.j[key] = json::array();
      for (size_t i = 0; i < obj[key].size(); ++i) {
        const json& c = obj[key][i];
        Loc cl = at.at(key).at(i);
        if (std::string(key) == "children") {
          eff.children.push_back(cl);
        } else {
          const size_t index = eff.j[key].size();
          eff.components.push_back(cl);
          if (c.is_object())
            for (auto f = c.begin(); f != c.end(); ++f) eff.fields[{index, f.key()}] = cl.at(f.key());
        }
        eff.j[key].push_back(c);
      }
    }
    if (obj.contains("set")) {
      const json& sets = obj["set"];
      if (!sets.is_object()) fail(path + "/set", "expected {\"Component\": {\"field\": value}}");
      for (auto it = sets.begin(); it != sets.end(); ++it) {
        std::string cp = path + "/set/" + it.key();
        if (!it.value().is_object()) fail(cp, "expected {\"field\": value}");
        json* target = nullptr;
        size_t index = 0;
        if (eff.j.contains("components") && eff.j["components"].is_array())
          for (auto& c : eff.j["components"]) {
            if (c.is_object() && c.value("type", "") == it.key()) {
              target = &c;
              break;
            }
            ++index;
          }
        if (!target) fail(cp, "the template has no " + it.key());
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
          (*target)[f.key()] = f.value();
          eff.fields[{index, f.key()}] = at.at("set").at(it.key()).at(f.key());
        }
      }
    }
    return eff;
  }

  static const json* component(const json& eff, const char* type) {
    if (!eff.contains("components") || !eff["components"].is_array()) return nullptr;
    for (const auto& c : eff["components"])
      if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
  }

  float circleRadius(const json& eff, const std::string& path, float scale) const {
    const json* c = component(eff, "CircleCollider2D");
    if (!c) fail(path, "needs a CircleCollider2D");
    if (c->contains("offset")) {
      Vec2 o = vec((*c)["offset"], path + "/CircleCollider2D/offset");
      if (o.x != 0.f || o.y != 0.f) fail(path + "/CircleCollider2D/offset", "collider offsets are not supported");
    }
    float r = c->contains("radius") ? number((*c)["radius"], path + "/CircleCollider2D/radius", *this) : 0.5f;
    if (!(r > 0.f)) fail(path + "/CircleCollider2D/radius", "radius must be positive");
    return r * std::fabs(scale);
  }

  // The collider of a piece as a shape: a box (any angle) or a disc.
  Shape shapeOf(const json& eff, const std::string& path, Vec2 pos, float rotation, float scale) const {
    Shape s;
    s.center = pos;
    s.angle = rotation;
    if (const json* box = component(eff, "BoxCollider2D")) {
      noOffset(*box, path + "/BoxCollider2D");
      Vec2 size = box->contains("size") ? vec((*box)["size"], path + "/BoxCollider2D/size") : Vec2{1.f, 1.f};
      if (!(size.x > 0.f && size.y > 0.f)) fail(path + "/BoxCollider2D/size", "size must be positive");
      s.kind = Shape::Box;
      s.half = size * (0.5f * std::fabs(scale));
      return s;
    }
    s.kind = Shape::Disc;
    s.radius = circleRadius(eff, path, scale);
    return s;
  }

  void noOffset(const json& c, const std::string& path) const {
    if (!c.contains("offset")) return;
    Vec2 o = vec(c["offset"], path + "/offset");
    if (o.x != 0.f || o.y != 0.f) fail(path + "/offset", "collider offsets are not supported");
  }

  float field(const json* c, const char* key, float fallback, const std::string& path) const {
    if (!c || !c->contains(key)) return fallback;
    return number((*c)[key], path + "/" + key, *this);
  }

  Vec2 vecField(const json* c, const char* key, const std::string& path) const {
    if (!c || !c->contains(key)) return {};
    return vec((*c)[key], path + "/" + key);
  }

  void readPiece(const std::string& tag, const json& eff, const std::string& path, const std::string& name, Vec2 pos,
                 float rotation, float scale) {
    if (tag == "wall") {
      const json* w = component(eff, "Wall");
      if (!w) fail(path, "needs a Wall");
      float clearance = field(w, "clearance", 0.6f, path + "/Wall");
      if (clearance < 0.f) fail(path + "/Wall/clearance", "must not be negative");
      model.walls.push_back({name, shapeOf(eff, path, pos, rotation, scale), clearance});
    } else if (tag == "sweeper") {
      const json* sw = component(eff, "Sweeper");
      if (!sw) fail(path, "needs a Sweeper");
      SweeperModel m;
      m.name = name;
      m.shape = shapeOf(eff, path, pos, rotation, scale);
      std::string track = sw->contains("track") && (*sw)["track"].is_string() ? (*sw)["track"].get<std::string>() : "Line";
      if (track != "Line" && track != "Turn") fail(path + "/Sweeper/track", "a track is \"Line\" or \"Turn\"");
      m.track = track == "Line" ? SweeperModel::Line : SweeperModel::Turn;
      m.travel = vecField(sw, "travel", path + "/Sweeper");
      m.pivot = vecField(sw, "pivot", path + "/Sweeper");
      m.speed = field(sw, "speed", 1.f, path + "/Sweeper");
      model.sweepers.push_back(m);
    } else if (tag == "zone") {
      const json* z = component(eff, "SpeedZone");
      if (!z) fail(path, "needs a SpeedZone");
      ZoneModel m;
      m.name = name;
      m.factor = field(z, "factor", 1.f, path + "/SpeedZone");
      m.shape.center = pos;
      m.shape.angle = rotation;
      float r = field(z, "radius", 0.f, path + "/SpeedZone");
      if (r > 0.f) {
        m.shape.kind = Shape::Disc;
        m.shape.radius = r * std::fabs(scale);
      } else {
        Vec2 size = z->contains("size") ? vec((*z)["size"], path + "/SpeedZone/size") : Vec2{1.f, 1.f};
        if (!(size.x > 0.f && size.y > 0.f)) fail(path + "/SpeedZone/size", "size must be positive");
        m.shape.half = size * (0.5f * std::fabs(scale));
      }
      model.zones.push_back(m);
    } else if (tag == "gate") {
      const json* g = component(eff, "Gate");
      if (!g) fail(path, "needs a Gate");
      GateModel m;
      m.name = name;
      m.color = color(eff, "Gate", path);
      m.shape = shapeOf(eff, path, pos, rotation, scale);
      m.slide = vecField(g, "slide", path + "/Gate");
      m.openTime = field(g, "openTime", 0.5f, path + "/Gate");
      model.gates.push_back(m);
    } else if (tag == "switch") {
      model.switches.push_back({name, color(eff, "GateSwitch", path), pos, circleRadius(eff, path, scale)});
    }
  }

  CarColor color(const json& eff, const char* type, const std::string& path) const {
    const json* c = component(eff, type);
    if (!c) fail(path, std::string("needs a ") + type);
    if (!c->contains("car_color")) return CarColor::White;  // the component's default
    const json& v = (*c)["car_color"];
    std::string cp = path + "/" + type + "/car_color";
    if (v.is_number_integer()) {
      int i = v.get<int>();
      if (i < 0 || i >= kColorCount) fail(cp, "colour value out of range");
      return static_cast<CarColor>(i);
    }
    if (!v.is_string()) fail(cp, "expected a colour name");
    auto col = colorFromName(v.get<std::string>());
    if (!col) fail(cp, "unknown colour \"" + v.get<std::string>() + "\"");
    return *col;
  }

  // `user`: for an object written in a template, the file and place that
  // used the template.
  void visit(const json& obj, const std::string& path, const Loc& at, const std::string& user, Vec2 offset,
             float parentScale, size_t depth) {
    // Parsed files are already bounded; JSON built in code is held to the same.
    if (depth > eng::kMaxJsonDepth) fail(path, "objects nested too deeply");
    Effective e = effective(obj, path, at, 0);
    const std::string usedHere = at.file == label ? at.file + " at " + at.path + "/prefab" : user;
    note(path, e, usedHere);
    const json& eff = e.j;
    if (eff.contains("active") && eff["active"].is_boolean() && !eff["active"].get<bool>()) return;
    Vec2 local = eff.contains("position") ? vec(eff["position"], path + "/position") : Vec2{};
    float scale = parentScale * (eff.contains("scale") ? number(eff["scale"], path + "/scale", *this) : 1.f);
    Vec2 pos = offset + local * parentScale;
    float rotation = eff.contains("rotation") ? number(eff["rotation"], path + "/rotation", *this) : 0.f;
    std::string tag = eff.value("tag", "");
    std::string name = eff.contains("name") && eff["name"].is_string() ? eff["name"].get<std::string>() : "";
    if (tag == "car") {
      BallModel b{name, color(eff, "LineDrawerRay", path), pos, circleRadius(eff, path, scale)};
      const json* ldr = component(eff, "LineDrawerRay");
      if (ldr->contains("moveSpeed")) {
        float s = number((*ldr)["moveSpeed"], path + "/LineDrawerRay/moveSpeed", *this);
        if (speedSeen && s != model.speed) fail(path + "/LineDrawerRay/moveSpeed", "balls drive at different speeds");
        model.speed = s;
        speedSeen = true;
      }
      model.balls.push_back(b);
    } else if (tag == "park") {
      SpotModel s{name, color(eff, "ParkSpot", path), pos, circleRadius(eff, path, scale), ""};
      if (const json* sr = component(eff, "SpriteRenderer"); sr && sr->contains("sprite") && (*sr)["sprite"].is_string())
        s.sprite = (*sr)["sprite"].get<std::string>();
      model.spots.push_back(s);
    } else if (tag == "coin") {
      model.coins.push_back({name, pos, circleRadius(eff, path, scale)});
    } else if (tag == "wall" || tag == "sweeper" || tag == "zone" || tag == "gate" || tag == "switch") {
      readPiece(tag, eff, path, name, pos, rotation, scale);
    } else if (tag == "ground") {
      if (model.ground) fail(path, "a level has one ground");
      if (rotation != 0.f) fail(path + "/rotation", "the ground must not be rotated");
      const json* box = component(eff, "BoxCollider2D");
      if (!box || !box->contains("size")) fail(path, "the ground needs a BoxCollider2D with a size");
      Vec2 size = vec((*box)["size"], path + "/BoxCollider2D/size") * std::fabs(scale);
      if (!(size.x > 0.f && size.y > 0.f)) fail(path + "/BoxCollider2D/size", "size must be positive");
      model.ground = Rect{pos, size};
      if (const json* sr = component(eff, "SpriteRenderer"); sr && sr->contains("size"))
        model.groundSpriteSize = vec((*sr)["size"], path + "/SpriteRenderer/size") * std::fabs(scale);
    }
    if (eff.contains("children")) {
      const json& kids = eff["children"];
      if (!kids.is_array()) fail(path + "/children", "expected an array");
      for (size_t i = 0; i < kids.size(); ++i)
        visit(kids[i], path + "/children/" + std::to_string(i), i < e.children.size() ? e.children[i] : at.at("children").at(i),
              usedHere, pos, scale, depth + 1);
    }
  }
};

}  // namespace

LevelModel readLevelJson(const json& level, const std::string& label, const std::string& contentDir) {
  Reader r{label, contentDir, {}, {}, false, {}};
  if (!level.is_object()) r.fail("", "a level is a JSON object");
  for (const char* key : {"name", "idea"})
    if (level.contains(key) && !level[key].is_string()) r.fail(std::string("/") + key, "expected a string");
  r.model.name = level.value("name", "");
  r.model.idea = level.value("idea", "");
  if (!level.contains("children") || !level["children"].is_array()) r.fail("/children", "a level lists its objects in \"children\"");
  // The level root is placed at the holder's origin.
  const json& kids = level["children"];
  for (size_t i = 0; i < kids.size(); ++i) {
    const std::string path = "/children/" + std::to_string(i);
    r.visit(kids[i], path, Loc{label, path}, "", {0.f, 0.f}, 1.f, 1);
  }
  return r.model;
}

LevelModel readLevelFile(const std::string& file, const std::string& contentDir) {
  return readLevelJson(eng::readContentJson(file, file), file, contentDir);
}

}  // namespace tintrail::solver
