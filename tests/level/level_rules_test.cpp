// A level file that breaks the level rules is refused when the level scene
// is read, naming the file and the rule; the program exits 3.
#include "build_info.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

// The game's content with one level file replaced.
std::string contentWithLevel(const std::string& levelJson) {
  return testing_support::contentWithLevels("rules", {{"level_01.json", levelJson}});
}

const char* kGround = R"({"prefab":"prefabs/ground.json","position":[0,-0.5]})";
std::string ball(const char* c, float x, float y) {
  return std::string(R"({"prefab":"prefabs/ball.json","name":"Ball )") + c + R"(","position":[)" + std::to_string(x) +
         "," + std::to_string(y) + R"(],"set":{"LineDrawerRay":{"car_color":")" + c + R"("}}})";
}
std::string lower(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
std::string spot(const char* c, float x, float y) {
  return std::string(R"({"prefab":"prefabs/spot.json","name":"Spot )") + c + R"(","position":[)" + std::to_string(x) +
         "," + std::to_string(y) + R"(],"set":{"ParkSpot":{"car_color":")" + c +
         R"("},"SpriteRenderer":{"sprite":"sprites/spots/spot_)" + lower(c) + R"(.png"}}})";
}

TEST(LevelRules, LevelsThatCannotBeFinishedAreRefusedAtLoad) {
  struct Case {
    const char* name;
    std::string children;
    const char* rule;
  };
  const Case cases[] = {
      {"ball without its spot", std::string(kGround) + "," + ball("Red", 0, -5) + "," + spot("Blue", 0, 4), "spot"},
      {"two spots of one colour",
       std::string(kGround) + "," + ball("Red", 0, -5) + "," + spot("Red", 0, 4) + "," + spot("Red", 2, 4), "spot"},
      {"a ball off the ground", std::string(kGround) + "," + ball("Red", 0, -9) + "," + spot("Red", 0, 4), "ground"},
      {"overlapping balls",
       std::string(kGround) + "," + ball("Red", 0, -5) + "," + ball("Blue", 0.5f, -5) + "," + spot("Red", -2, 4) + "," +
           spot("Blue", 2, 4),
       "overlap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string root = contentWithLevel(R"({"name":"Bad","children":[)" + c.children + "]}");
    testing_support::Harness h(root);
    h.engine->content.loadSceneList();
    try {
      h.engine->scenes.loadNow("LEVEL_PLAY");
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "levels/level_01.json");
      EXPECT_NE(e.reason().find("level rule"), std::string::npos) << e.reason();
      EXPECT_NE(e.reason().find(c.rule), std::string::npos) << e.reason();
    }
  }
  // And the program says so with exit code 3.
  std::string root = contentWithLevel(R"({"name":"Bad","children":[)" + std::string(kGround) + "," +
                                      ball("Red", 0, -5) + "]}");
  std::string cmd = std::string(TINTRAIL_BINARY) + " --headless --frames 1 --scene LEVEL_PLAY --content " + root +
                    " --data-dir " + testing_support::freshDataDir("rules") + " 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 3);
}

}  // namespace
