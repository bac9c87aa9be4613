// What the solver knows of a level: the ground, the balls in turn order, the
// spots, the coins and the pieces (walls, sweepers, speed zones, gates and
// switches), with the collider sizes the game uses. Built from a
// level file (level_reader.h) or, later, from a level as the game built it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "solver/pieces.h"

namespace tintrail::solver {

using eng::Vec2;

// Same names and values as the game's colour enumeration.
enum class CarColor { Red = 0, Yellow, Blue, Pink, Brown, Purple, White };
inline constexpr int kColorCount = 7;

const char* colorName(CarColor c);
// The picture a spot of colour `c` shows (a level rule).
std::string spotSprite(CarColor c);
std::optional<CarColor> colorFromName(std::string_view name);

// Axis-aligned box: the playing ground.
struct Rect {
  Vec2 center;
  Vec2 size;
  float minX() const { return center.x - size.x * 0.5f; }
  float maxX() const { return center.x + size.x * 0.5f; }
  float minY() const { return center.y - size.y * 0.5f; }
  float maxY() const { return center.y + size.y * 0.5f; }
  // True when p lies inside with at least `margin` to every edge.
  bool contains(Vec2 p, float margin = 0.f) const {
    return p.x >= minX() + margin && p.x <= maxX() - margin && p.y >= minY() + margin &&
           p.y <= maxY() - margin;
  }
};

struct BallModel {
  std::string name;
  CarColor color = CarColor::White;
  Vec2 position;
  float radius = 0.f;  // solid circle collider
};

struct SpotModel {
  std::string name;
  CarColor color = CarColor::White;
  Vec2 position;
  float radius = 0.f;  // trigger circle
  std::string sprite;  // drawn sprite, when known
};

struct CoinModel {
  std::string name;
  Vec2 position;
  float radius = 0.f;  // trigger circle
};

struct LevelModel {
  std::string name;
  std::string idea;
  std::optional<Rect> ground;
  std::optional<Vec2> groundSpriteSize;  // drawn size, when known; should equal the collider's
  std::vector<BallModel> balls;          // turn order
  std::vector<SpotModel> spots;
  std::vector<CoinModel> coins;
  std::vector<WallModel> walls;
  std::vector<SweeperModel> sweepers;
  std::vector<ZoneModel> zones;
  std::vector<GateModel> gates;
  std::vector<SwitchModel> switches;
  float speed = 6.f;                               // world units per second of game time
  float frameTime = static_cast<float>(1.0 / 60.0);  // the headless default frame
  float dotSpacing = 0.6f;                         // a new dot needs strictly more than this

  // Index of the spot of a colour, or -1.
  int spotOf(CarColor c) const;
  // Index of the ball or the switch of a colour, or -1.
  int ballOf(CarColor c) const;
  int switchOf(CarColor c) const;
  bool hasPieces() const {
    return !walls.empty() || !sweepers.empty() || !zones.empty() || !gates.empty() || !switches.empty();
  }
};

// Screen area the ground must fit in (world units): the camera shows
// x in [-5.4, 5.4] and y in [-9.6, 9.6]; the UI takes the top and bottom.
inline constexpr Rect kPlayArea{{0.f, -0.5f}, {10.f, 14.f}};

}  // namespace tintrail::solver
