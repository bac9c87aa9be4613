// The bot solves what the game built; the level tool reads the files. Both
// must see the same level, number for number, for every committed level.
#include <gtest/gtest.h>

#include "level/live_level.h"
#include "bot/presolver.h"
#include "engine/prefs/prefs.h"
#include "harness.h"
#include "level/level_detail_manager.h"
#include "progress/save_system.h"
#include "solver/level_reader.h"

namespace {

TEST(LiveLevel, TheBuiltLevelMatchesItsFileForEveryLevel) {
  testing_support::Harness h(testing_support::sourceContent(), testing_support::freshDataDir("live-model"));
  h.engine->content.loadSceneList();
  eng::ParseCtx ctx(&h.engine->content, "levels/", "", nullptr);
  auto files = h.engine->content.jsonFilesIn("levels/", ctx);
  ASSERT_EQ(files.size(), 49u);
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    Player p;
    p.LoadPLayer();
    p.temp_level = static_cast<int>(i) + 1;
    SaveSystem::SavePlayer(p);
    h.engine->scenes.loadNow("LEVEL_PLAY");
    eng::GameObject* holder = h.at("/Levels");
    ASSERT_TRUE(holder && holder->childCount() == 1);
    std::string why;
    auto live = tintrail::modelOfLiveLevel(*holder->child(0), &why);
    ASSERT_TRUE(live) << why;
    auto file = tintrail::solver::readLevelFile(h.engine->content.root() + "/" + files[i], h.engine->content.root());
    EXPECT_TRUE(tintrail::sameLevel(*live, file));
    EXPECT_EQ(live->balls.size(), file.balls.size());
  }
}

TEST(LiveLevel, SameLevelNoticesAMovedBallAndAChangedColour) {
  tintrail::solver::LevelModel a;
  a.ground = tintrail::solver::Rect{{0, -0.5f}, {10, 14}};
  a.balls.push_back({"Ball Red", tintrail::solver::CarColor::Red, {0, -5}, 0.55f});
  a.spots.push_back({"Spot Red", tintrail::solver::CarColor::Red, {0, 4}, 0.25f, ""});
  tintrail::solver::LevelModel b = a;
  EXPECT_TRUE(tintrail::sameLevel(a, b));
  b.balls[0].position.x += 0.01f;
  EXPECT_FALSE(tintrail::sameLevel(a, b));
  b = a;
  b.spots[0].color = tintrail::solver::CarColor::Blue;
  EXPECT_FALSE(tintrail::sameLevel(a, b));
}

}  // namespace
