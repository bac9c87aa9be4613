// Faults in a level's templates are reported against the file that holds
// them, with the JSON path inside that file and the level that used it;
// faults the level writes itself (an override, an added component) against
// the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/errors.h"
#include "scratch_dir.h"
#include "solver/level_reader.h"

using namespace tintrail::solver;
using nlohmann::json;

namespace {

const char* kBall = R"({"name": "Ball", "tag": "car", "components": [
  {"type": "SpriteRenderer"},
  {"type": "CircleCollider2D", "radius": RADIUS},
  {"type": "LineDrawerRay", "car_color": "Red"}]})";

const char* kSpotWithChild = R"({"name": "Spot", "children": [
  {"name": "Inner", "tag": "park", "components": [
    {"type": "CircleCollider2D", "radius": -1}, {"type": "ParkSpot", "car_color": "Red"}]}]})";

std::string withRadius(const std::string& radius) {
  std::string s = kBall;
  return s.replace(s.find("RADIUS"), 6, radius);
}

}  // namespace

TEST(LevelErrors, NameTheFileThatHoldsTheFaultAndWhoUsedIt) {
  testing_support::ScratchDir dir("tintrail-level-errors");
  std::filesystem::create_directories(dir.path() + "/prefabs");
  std::ofstream(dir.path() + "/prefabs/bad_ball.json") << withRadius("-3");
  std::ofstream(dir.path() + "/prefabs/ball.json") << withRadius("0.5");
  std::ofstream(dir.path() + "/prefabs/outer.json") << R"({"name": "Outer", "prefab": "prefabs/bad_ball.json"})";
  std::ofstream(dir.path() + "/prefabs/spot.json") << kSpotWithChild;
  std::ofstream(dir.path() + "/prefabs/plain.json") << R"({"name": "Plain"})";
  struct Case {
    const char* what;
    const char* object;  // the level's second object (the first is the ground)
    std::string file, path, usedBy;
  };
  const Case cases[] = {
      {"a field of the template", R"({"prefab": "prefabs/bad_ball.json"})", "prefabs/bad_ball.json",
       "/components/1/radius", "levels/l.json at /children/1/prefab"},
      {"a template of a template", R"({"prefab": "prefabs/outer.json"})", "prefabs/bad_ball.json",
       "/components/1/radius", "levels/l.json at /children/1/prefab"},
      {"a child of the template", R"({"prefab": "prefabs/spot.json"})", "prefabs/spot.json",
       "/children/0/components/0/radius", "levels/l.json at /children/1/prefab"},
      {"the level's override", R"({"prefab": "prefabs/ball.json", "set": {"CircleCollider2D": {"radius": -2}}})",
       "levels/l.json", "/children/1/set/CircleCollider2D/radius", ""},
      {"a component the level adds to a template",
       R"({"prefab": "prefabs/plain.json", "tag": "coin", "components": [{"type": "CircleCollider2D", "radius": "big"}]})",
       "levels/l.json", "/children/1/components/0/radius", ""},
      {"an object of the level itself", R"({"tag": "coin", "components": [{"type": "CircleCollider2D", "radius": "big"}]})",
       "levels/l.json", "/children/1/components/0/radius", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = json::parse(R"({"name": "L", "children": [
        {"tag": "ground", "components": [{"type": "BoxCollider2D", "size": [10, 14]}]}]})");
    level["children"].push_back(json::parse(c.object));
    try {
      readLevelJson(level, "levels/l.json", dir.path());
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      EXPECT_EQ(e.path(), c.path) << e.what();
      if (c.usedBy.empty())
        EXPECT_EQ(std::string(e.what()).find("used by"), std::string::npos) << e.what();
      else
        EXPECT_NE(std::string(e.what()).find("used by " + c.usedBy), std::string::npos) << e.what();
    }
  }
}
