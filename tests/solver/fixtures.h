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
  Builder& coin(Vec2 p) {
    level.coins.push_back({"Coin " + std::to_string(level.coins.size() + 1), p, coinR});
    return *this;
  }
};

}  // namespace fixtures
