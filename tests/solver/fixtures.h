// Small levels built in code, with the template sizes read from the content
// folder so tests use the game's numbers.
#pragma once
#include "build_info.h"
#include <string>

#include "solver/level_model.h"
#include "solver/level_reader.h"

namespace fixtures {

using tintrail::solver::CarColor;
using tintrail::solver::LevelModel;
using tintrail::solver::Vec2;

inline std::string content() { return TINTRAIL_SOURCE_CONTENT; }

// An empty 10 × 14 level with the templates' radii at hand.
struct Builder {
  LevelModel level;
  float ballR, spotR, coinR;

  Builder() {
    nlohmann::json j = {{"children",
                         {{{"prefab", "prefabs/ground.json"}, {"position", {0, -0.5}}},
                          {{"prefab", "prefabs/ball.json"}, {"position", {0, 0}}},
                          {{"prefab", "prefabs/spot.json"}, {"position", {2, 0}}},
                          {{"prefab", "prefabs/coin.json"}, {"position", {4, 0}}}}}};
    LevelModel t = tintrail::solver::readLevelJson(j, "fixture", content());
    ballR = t.balls.at(0).radius;
    spotR = t.spots.at(0).radius;
    coinR = t.coins.at(0).radius;
    level.ground = t.ground;
    level.speed = t.speed;
  }
  Builder& ground(Vec2 center, Vec2 size) {
    level.ground = tintrail::solver::Rect{center, size};
    return *this;
  }
  Builder& pair(CarColor c, Vec2 ball, Vec2 spot) {
    std::string n = tintrail::solver::colorName(c);
    level.balls.push_back({"Ball " + n, c, ball, ballR});
    level.spots.push_back({"Spot " + n, c, spot, spotR, ""});
    return *this;
  }
  static tintrail::solver::Shape box(Vec2 c, Vec2 half, float angle = 0.f) {
    tintrail::solver::Shape s;
    s.center = c;
    s.half = half;
    s.angle = angle;
    return s;
  }
  static tintrail::solver::Shape disc(Vec2 c, float r) {
    tintrail::solver::Shape s;
    s.kind = tintrail::solver::Shape::Disc;
    s.center = c;
    s.radius = r;
    return s;
  }
  Builder& wall(tintrail::solver::Shape s) {
    level.walls.push_back({"Wall " + std::to_string(level.walls.size() + 1), s, 0.6f});
    return *this;
  }
  Builder& sweeper(tintrail::solver::Shape s, Vec2 travel, float speed) {
    tintrail::solver::SweeperModel m;
    m.name = "Sweeper " + std::to_string(level.sweepers.size() + 1);
    m.shape = s;
    m.travel = travel;
    m.speed = speed;
    level.sweepers.push_back(m);
    return *this;
  }
  Builder& turner(tintrail::solver::Shape s, Vec2 pivot, float degreesPerSecond) {
    sweeper(s, {}, degreesPerSecond);
    level.sweepers.back().track = tintrail::solver::SweeperModel::Turn;
    level.sweepers.back().pivot = pivot;
    return *this;
  }
  Builder& zone(tintrail::solver::Shape s, float factor) {
    level.zones.push_back({"Zone " + std::to_string(level.zones.size() + 1), s, factor});
    return *this;
  }
  // A gate of colour c with its switch; it slides by `slide` in half a second.
  Builder& gate(CarColor c, tintrail::solver::Shape s, Vec2 slide, Vec2 switchAt) {
    std::string n = tintrail::solver::colorName(c);
    level.gates.push_back({"Gate " + n, c, s, slide, 0.5f});
    level.switches.push_back({"Switch " + n, c, switchAt, 0.35f});
    return *this;
  }
  Builder& coin(Vec2 p) {
    level.coins.push_back({"Coin " + std::to_string(level.coins.size() + 1), p, coinR});
    return *this;
  }
};

}  // namespace fixtures
