// The level rules, one refused case per rule, and the reader that feeds them.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "solver/level_validator.h"

using namespace tintrail::solver;
using fixtures::Builder;

namespace {

bool hasRule(const std::vector<LevelProblem>& ps, const std::string& rule) {
  for (const auto& p : ps)
    if (p.rule == rule) return true;
  return false;
}

LevelModel good() {
  Builder b;
  b.pair(CarColor::Red, {-2, -4}, {2, 4}).pair(CarColor::Blue, {2, -4}, {-2, 4}).coin({0, 1});
  return b.level;
}

}  // namespace

TEST(LevelRules, AGoodLevelPasses) { EXPECT_TRUE(validateLevel(good()).empty()); }

TEST(LevelRules, EachRuleRefusesWithAReason) {
  struct Case {
    const char* rule;
    std::function<void(LevelModel&)> spoil;
  };
  const Case cases[] = {
      {"ball-without-spot", [](LevelModel& l) { l.spots.pop_back(); }},
      {"spot-without-ball", [](LevelModel& l) { l.balls.pop_back(); }},
      {"two-spots-one-colour", [](LevelModel& l) { l.spots[1].color = CarColor::Red; }},
      {"two-balls-one-colour", [](LevelModel& l) { l.balls[1].color = CarColor::Red; }},
      {"ball-count", [](LevelModel& l) { l.balls.clear(); l.spots.clear(); }},
      {"ball-count", [](LevelModel& l) {
         for (int i = 0; i < 6; ++i) l.balls.push_back({"extra", CarColor::White, {-4.f + i * 1.3f, 0}, 0.55f});
       }},
      {"no-ground", [](LevelModel& l) { l.ground.reset(); }},
      {"ground-off-screen", [](LevelModel& l) { l.ground->size = {12, 14}; }},
      {"ground-size", [](LevelModel& l) { l.groundSpriteSize = Vec2{9, 14}; }},
      {"off-ground", [](LevelModel& l) { l.balls[0].position = {-4.7f, -4}; }},  // centre on, body off
      {"off-ground", [](LevelModel& l) { l.coins[0].position = {0, 8}; }},
      {"overlap", [](LevelModel& l) { l.balls[1].position = {-0.95f, -4}; }},  // 1.05 apart < 1.1
      {"overlap", [](LevelModel& l) { l.spots[1].position = {-2, -3.3f}; }},   // ball on a spot
      {"overlap", [](LevelModel& l) { l.coins[0].position = {2, 3.6f}; }},     // coin on a spot
      {"spots-too-close", [](LevelModel& l) { l.spots[1].position = {1, 4}; }},
      {"spot-sprite", [](LevelModel& l) { l.spots[0].sprite = "sprites/spots/spot_blue.png"; }},
      {"speed", [](LevelModel& l) { l.speed = 0; }},
  };
  for (const auto& c : cases) {
    LevelModel l = good();
    c.spoil(l);
    auto ps = validateLevel(l);
    EXPECT_TRUE(hasRule(ps, c.rule)) << c.rule;
    for (const auto& p : ps) EXPECT_FALSE(p.message.empty()) << p.rule;
  }
}

TEST(LevelReader, ReadsTemplatesOverridesAndTurnOrder) {
  nlohmann::json j = nlohmann::json::parse(R"({"name": "L", "idea": "i", "children": [
    {"prefab": "prefabs/ground.json", "position": [0, -0.5], "set": {"SpriteRenderer": {"size": [8, 10]}, "BoxCollider2D": {"size": [8, 10]}}},
    {"prefab": "prefabs/ball.json", "name": "Ball Blue", "position": [1, -3], "set": {"LineDrawerRay": {"car_color": "Blue"}}},
    {"prefab": "prefabs/ball.json", "name": "Ball Red", "position": [-1, -3], "scale": 2,
     "set": {"LineDrawerRay": {"car_color": "Red"}, "CircleCollider2D": {"radius": 0.4}}},
    {"prefab": "prefabs/spot.json", "name": "Spot Blue", "position": [1, 3], "set": {"ParkSpot": {"car_color": "Blue"}}},
    {"prefab": "prefabs/coin.json", "name": "Coin 1", "position": [0, 0]}]})");
  LevelModel l = readLevelJson(j, "t.json", fixtures::content());
  ASSERT_TRUE(l.ground);
  EXPECT_EQ(l.ground->size, (Vec2{8, 10}));
  EXPECT_EQ(l.ground->center, (Vec2{0, -0.5f}));
  ASSERT_EQ(l.balls.size(), 2u);
  EXPECT_EQ(l.balls[0].name, "Ball Blue");  // file order is turn order
  EXPECT_EQ(l.balls[0].color, CarColor::Blue);
  EXPECT_FLOAT_EQ(l.balls[0].radius, 0.55f);  // from the template
  EXPECT_FLOAT_EQ(l.balls[1].radius, 0.8f);   // overridden, then scaled
  EXPECT_FLOAT_EQ(l.spots.at(0).radius, 0.25f);
  EXPECT_FLOAT_EQ(l.coins.at(0).radius, 0.3f);
  EXPECT_EQ(l.spots[0].sprite, "sprites/spots/spot_white.png");  // the template's, not the colour's
}

TEST(LevelReader, RefusesBadFilesWithPathAndReason) {
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"({"children": [{"prefab": "../../etc/passwd"}]})", "/children/0/prefab"},
      {R"({"children": [{"prefab": "/etc/passwd"}]})", "/children/0/prefab"},
      {R"({"children": [{"prefab": "prefabs/missing.json"}]})", "/children/0/prefab"},
      {R"({"children": [{"prefab": "prefabs/ball.json", "set": {"LineDrawerRay": {"car_color": "Green"}}}]})",
       "/children/0/set/LineDrawerRay/car_color"},
      {R"({"children": [{"prefab": "prefabs/ball.json", "set": {"ParkSpot": {"car_color": "Red"}}}]})", "/children/0/set/ParkSpot"},
      {R"({"children": [{"prefab": "prefabs/ball.json", "position": [1]}]})", "/children/0/position"},
      {R"({"children": [{"prefab": "prefabs/ground.json"}, {"prefab": "prefabs/ground.json"}]})", "/children/1"},
      {R"({"children": {}})", "/children"},
  };
  for (const auto& c : cases) {
    try {
      readLevelJson(nlohmann::json::parse(c.json), "bad.json", fixtures::content());
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const LevelFileError& e) {
      EXPECT_EQ(e.file(), "bad.json");
      EXPECT_EQ(e.path(), c.path) << c.json << " -> " << e.what();
      EXPECT_FALSE(e.reason().empty());
    }
  }
  EXPECT_THROW(readLevelFile("/nonexistent/level_99.json", fixtures::content()), LevelFileError);
}
