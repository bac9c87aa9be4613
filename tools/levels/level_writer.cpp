#include "level_writer.h"

#include <cctype>
#include <cmath>

namespace tintrail::levels {

using nlohmann::json;
using solver::colorName;

namespace {

// Positions are written rounded to 0.01 so files stay readable.
json xy(solver::Vec2 p) {
  auto r = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
  return json::array({r(p.x), r(p.y)});
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

json levelToJson(const solver::LevelModel& level) {
  json kids = json::array();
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
                      {"SpriteRenderer", {{"sprite", "sprites/spots/spot_" + lower(colorName(s.color)) + ".png"}}}}}});
  int k = 0;
  for (const auto& c : level.coins)
    kids.push_back({{"prefab", "prefabs/coin.json"},
                    {"name", c.name.empty() ? "Coin " + std::to_string(++k) : c.name},
                    {"position", xy(c.position)}});
  return {{"name", level.name}, {"idea", level.idea}, {"children", kids}};
}

std::string levelFileText(const solver::LevelModel& level) {
  json j = levelToJson(level);
  std::string out = "{\"name\": " + j["name"].dump() + ",\n \"idea\": " + j["idea"].dump() + ",\n \"children\": [\n";
  const auto& kids = j["children"];
  for (size_t i = 0; i < kids.size(); ++i) {
    // Keys in a fixed, readable order.
    const json& c = kids[i];
    std::string line = "  {\"prefab\": " + c["prefab"].dump();
    if (c.contains("name")) line += ", \"name\": " + c["name"].dump();
    line += ", \"position\": " + c["position"].dump();
    if (c.contains("set")) line += ", \"set\": " + c["set"].dump();
    line += "}";
    out += line + (i + 1 < kids.size() ? ",\n" : "\n");
  }
  out += " ]}\n";
  return out;
}

}  // namespace tintrail::levels
