/*
 * Builds a level's JSON tree and prints it as a level file. Each object becomes a child that names
 * a prefab and carries only its overrides, in a fixed order from the ground through balls, spots
 * and coins to the pieces. The text writer takes that tree and lays out the outer keys by hand,
 * leaving the values to the JSON library for quoting and escaping. A key added to a child in the
 * tree therefore reaches the file only if the text writer knows it too.
 */
#include "generator/level_writer.h"

#include <cctype>
#include <cmath>

namespace tintrail::generator {

using nlohmann::json;
using solver::colorName;

namespace {

// Positions are written rounded to 0.01 so files stay readable.
json xy(solver::Vec2 p) {
  // Widened to double before rounding, because a float would print its tail: 1.1f is about
  // 1.10000002 as a double, but 110 / 100 prints as 1.1.
  auto r = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
  return json::array({r(p.x), r(p.y)});
}

std::string lower(std::string s) {
  // The cast to unsigned char matters because tolower is undefined for negative char values.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

json levelToJson(const solver::LevelModel& level) {
  json kids = json::array();
  // The ground is optional and has no name; its one size goes to both the sprite and the collider
  // so that they agree.
  if (level.ground) {
    json size = xy(level.ground->size);
    kids.push_back({{"prefab", "prefabs/ground.json"},
                    {"position", xy(level.ground->center)},
                    {"set", {{"SpriteRenderer", {{"size", size}}}, {"BoxCollider2D", {{"size", size}}}}}});
  }
  for (const auto& b : level.balls)
    kids.push_back({{"prefab", "prefabs/ball.json"},
                    {"name", b.name.empty() ? std::string("Ball ") + colorName(b.color) : b.name},
                    {"position", xy(b.position)},
                    {"set", {{"LineDrawerRay", {{"car_color", colorName(b.color)}}}}}});
  for (const auto& s : level.spots)
    kids.push_back({{"prefab", "prefabs/spot.json"},
                    {"name", s.name.empty() ? std::string("Spot ") + colorName(s.color) : s.name},
                    {"position", xy(s.position)},
                    {"set",
                     {{"ParkSpot", {{"car_color", colorName(s.color)}}},
                      {"SpriteRenderer", {{"sprite", solver::spotSprite(s.color)}}}}}});
  // Advances only for coins without a name: unnamed, named, unnamed gives "Coin 1", the given
  // name, "Coin 2".
  int k = 0;
  for (const auto& c : level.coins)
    kids.push_back({{"prefab", "prefabs/coin.json"},
                    {"name", c.name.empty() ? "Coin " + std::to_string(++k) : c.name},
                    {"position", xy(c.position)}});
  // Pieces: boxes take their size on the sprite and the collider, discs a scale.
  auto sized = [&](const char* prefab, const std::string& name, const solver::Shape& sh, json set) {
    json o = {{"prefab", prefab}, {"name", name}, {"position", xy(sh.center)}};
    // Angles are kept to a tenth, and an unturned piece gets no rotation key at all.
    if (sh.angle != 0.f) o["rotation"] = std::round(static_cast<double>(sh.angle) * 10.0) / 10.0;
    // Shapes store half extents while the file wants full ones, hence the doubling.
    json size = xy(sh.half * 2.f);
    // Indexing adds the size beside whatever the caller put in `set`, so a gate keeps its sprite
    // override. Assigning a whole SpriteRenderer object here would lose it.
    set["SpriteRenderer"]["size"] = size;
    set["BoxCollider2D"]["size"] = size;
    o["set"] = set;
    return o;
  };
  for (const auto& z : level.zones) {
    // The prefab follows from the factor alone: below 1 is mud, and anything else, 1 included, is
    // boost.
    const char* prefab = z.factor < 1.f ? "prefabs/mud.json" : "prefabs/boost.json";
    json o = {{"prefab", prefab}, {"name", z.name}, {"position", xy(z.shape.center)}};
    if (z.shape.angle != 0.f) o["rotation"] = std::round(static_cast<double>(z.shape.angle) * 10.0) / 10.0;
    // A disc is given the square around it as its size, so radius 0.75 gives 1.5 by 1.5; the
    // radius itself is added below for discs only.
    json size = z.shape.kind == solver::Shape::Disc ? xy({2.f * z.shape.radius, 2.f * z.shape.radius}) : xy(z.shape.half * 2.f);
    o["set"] = {{"SpriteRenderer", {{"size", size}}}, {"SpeedZone", {{"size", size}, {"factor", z.factor}}}};
    if (z.shape.kind == solver::Shape::Disc) o["set"]["SpeedZone"]["radius"] = z.shape.radius;
    kids.push_back(o);
  }
  for (const auto& w : level.walls) {
    if (w.shape.kind == solver::Shape::Disc) {
      // The scale is the diameter to two decimals: radius 0.75 gives 150 / 100 = 1.5.
      kids.push_back({{"prefab", "prefabs/wall_disc.json"}, {"name", w.name}, {"position", xy(w.shape.center)},
                      {"scale", std::round(static_cast<double>(w.shape.radius) * 200.0) / 100.0}});
    } else {
      kids.push_back(sized("prefabs/wall.json", w.name, w.shape, json::object()));
    }
  }
  for (const auto& g : level.gates)
    kids.push_back(sized("prefabs/gate.json", g.name, g.shape,
                         {{"Gate", {{"car_color", colorName(g.color)}, {"slide", xy(g.slide)}, {"openTime", g.openTime}}},
                          {"SpriteRenderer", {{"sprite", "sprites/pieces/gate_" + lower(colorName(g.color)) + ".png"}}}}));
  // The sprite's file name uses the colour in lower case, while car_color keeps the name as
  // colorName gives it.
  for (const auto& w : level.switches)
    kids.push_back({{"prefab", "prefabs/switch.json"},
                    {"name", w.name},
                    {"position", xy(w.position)},
                    {"set",
                     {{"GateSwitch", {{"car_color", colorName(w.color)}}},
                      {"SpriteRenderer", {{"sprite", "sprites/pieces/switch_" + lower(colorName(w.color)) + ".png"}}}}}});
  for (const auto& sw : level.sweepers) {
    // A sweeper on a line needs its travel and a turning one its pivot, so just the one that
    // applies is written.
    json f = {{"track", sw.track == solver::SweeperModel::Line ? "Line" : "Turn"}, {"speed", sw.speed}};
    if (sw.track == solver::SweeperModel::Line)
      f["travel"] = xy(sw.travel);
    else
      f["pivot"] = xy(sw.pivot);
    kids.push_back(sized("prefabs/sweeper.json", sw.name, sw.shape, {{"Sweeper", f}}));
  }
  return {{"name", level.name}, {"idea", level.idea}, {"children", kids}};
}

std::string levelFileText(const solver::LevelModel& level, const json& generator) {
  json j = levelToJson(level);
  // dump() supplies the quotes and escapes, so a quotation mark in a name cannot break the file.
  std::string out = "{\"name\": " + j["name"].dump() + ",\n \"idea\": " + j["idea"].dump() + ",\n";
  // The default argument is null, which is not an object, so the entry is left out.
  if (generator.is_object()) out += " \"generator\": " + generator.dump() + ",\n";
  out += " \"children\": [\n";
  const auto& kids = j["children"];
  for (size_t i = 0; i < kids.size(); ++i) {
    // Keys in a fixed, readable order.
    const json& c = kids[i];
    // The library's default object sorts its keys, which would put "name" before "prefab", so the
    // outer keys are added one by one. Those inside "set" stay sorted.
    std::string line = "  {\"prefab\": " + c["prefab"].dump();
    if (c.contains("name")) line += ", \"name\": " + c["name"].dump();
    line += ", \"position\": " + c["position"].dump();
    for (const char* key : {"rotation", "scale"})
      if (c.contains(key)) line += std::string(", \"") + key + "\": " + c[key].dump();
    if (c.contains("set")) line += ", \"set\": " + c["set"].dump();
    line += "}";
    // JSON allows no trailing comma, so the last child gets only the line break.
    out += line + (i + 1 < kids.size() ? ",\n" : "\n");
  }
  out += " ]}\n";
  return out;
}

}  // namespace tintrail::generator
