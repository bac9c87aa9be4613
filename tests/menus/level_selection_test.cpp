#include <filesystem>
#include <fstream>

#include "engine/ui/animator.h"
#include "menu_fixture.h"
#include "menus/level_selection.h"

namespace menu_test {
namespace {

namespace fs = std::filesystem;

bool isOpen(eng::GameObject* b) {
  return b->getComponent<eng::Button>()->interactable && b->child(0)->activeSelf() && !b->child(1)->activeSelf();
}
bool isLocked(eng::GameObject* b) {
  return !b->getComponent<eng::Button>()->interactable && !b->child(0)->activeSelf() && b->child(1)->activeSelf();
}

// The game's level selection scene on its own content.
class LevelSelectionScene : public MenuScene {
 protected:
  using MenuScene::MenuScene;
  eng::GameObject* button(int level) {
    int page = level <= 20 ? 1 : level <= 40 ? 2 : 3;
    return h.at("/Canvas/Page" + std::to_string(page) + "/Level" + std::to_string(level));
  }
  void enter(int currentLevel) {
    writeSave(0, currentLevel, 0, {0});
    load("LEVEL_SELECTION");
  }
};

TEST_F(LevelSelectionScene, NewSaveShowsPageOneWithLevelOneOpen) {
  load("LEVEL_SELECTION");
  EXPECT_TRUE(shown("/Canvas/Page1"));
  EXPECT_FALSE(shown("/Canvas/Page2"));
  EXPECT_FALSE(shown("/Canvas/BtnLeft"));
  EXPECT_TRUE(shown("/Canvas/BtnRight"));
  EXPECT_TRUE(isOpen(button(1)));
  for (int n = 2; n <= 49; ++n) EXPECT_TRUE(isLocked(button(n))) << n;
}

// The game's content with only its first five level templates.
std::string fiveLevelContent() {
  std::vector<std::pair<std::string, std::string>> levels;
  for (int n = 1; n <= 5; ++n) levels.push_back({"level_0" + std::to_string(n) + ".json", ""});
  return testing_support::contentWithLevels("five-levels", levels);
}

class FiveLevelSelection : public LevelSelectionScene {
 protected:
  FiveLevelSelection() : LevelSelectionScene(fiveLevelContent()) {}
};

TEST_F(FiveLevelSelection, LevelsWithoutATemplateStayLockedWhateverTheRecordSays) {
  enter(30);  // this content has five level templates
  EXPECT_TRUE(shown("/Canvas/Page2"));
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(isOpen(button(n))) << n;
  for (int n = 6; n <= 49; ++n) EXPECT_TRUE(isLocked(button(n))) << n;
}

TEST_F(LevelSelectionScene, PlayStoresTheLevelAndLoadsTheLevelScene) {
  enter(3);
  run(7.1f);  // the loading cover takes the touches until it goes
  std::string before = saveBytes();
  press("/Canvas/Page1/Level4");  // locked: not clickable
  EXPECT_EQ(scene(), "LEVEL_SELECTION");
  EXPECT_EQ(saveBytes(), before);
  press("/Canvas/Page1/Level3");
  EXPECT_EQ(scene(), "LEVEL_PLAY");
  Player p = saved();
  EXPECT_EQ(p.temp_level, 3);
  EXPECT_EQ(p.current_level, 3);
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(*p.purchasedList, std::vector<int32_t>{0});
}

TEST_F(LevelSelectionScene, LoadingCoverGoesOnceAfterSevenSecondsOfGameTime) {
  load("LEVEL_SELECTION");
  eng::Image* bar = h.comp<eng::Image>("/Canvas/LoadingPanel/Bar/Fill");
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  run(6.9f);
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  EXPECT_LT(bar->fillAmount(), 1.f);
  run(0.2f);
  EXPECT_FALSE(shown("/Canvas/LoadingPanel"));
  EXPECT_EQ(bar->fillAmount(), 1.f);
}

TEST_F(LevelSelectionScene, ArrowsPageThroughAndHideAtTheEnds) {
  load("LEVEL_SELECTION");
  run(7.1f);
  eng::Log::clear();
  press("/Canvas/BtnRight");
  EXPECT_TRUE(shown("/Canvas/Page2"));
  EXPECT_FALSE(shown("/Canvas/Page1"));
  EXPECT_TRUE(shown("/Canvas/BtnLeft"));
  EXPECT_TRUE(shown("/Canvas/BtnRight"));
  EXPECT_EQ(h.comp<eng::Animator>("/Canvas/Page2")->currentClip(), "goLeft");
  run(0.5f);
  press("/Canvas/BtnRight");
  EXPECT_TRUE(shown("/Canvas/Page3"));
  EXPECT_FALSE(shown("/Canvas/BtnRight"));
  run(0.5f);
  press("/Canvas/BtnLeft");
  EXPECT_TRUE(shown("/Canvas/Page2"));
  EXPECT_FALSE(shown("/Canvas/Page3"));
  EXPECT_EQ(h.comp<eng::Animator>("/Canvas/Page2")->currentClip(), "goRight");
  EXPECT_EQ(logCount("ASDASDASDSDADASD"), 2u);
  EXPECT_EQ(logCount("ASDASDASDSDADASD 2222222222"), 1u);
  press("/Canvas/BackBtn");
  EXPECT_EQ(scene(), "PACKS");  // back to the pack list, which comes before
}

// A content folder with 60 level templates, so that only the record and the
// 49-button cap decide which buttons open.
class ManyLevels : public MenuScene {
 protected:
  static std::string makeContent() {
    fs::path root = testing_support::freshDataDir("menus-content");
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "levels");
    std::ofstream(root / "scenes.json") << R"({"scenes":[{"name":"LEVEL_PLAY","file":"scenes/level_play.json"}]})";
    std::ofstream(root / "scenes/level_play.json")
        << R"({"name":"LEVEL_PLAY","objects":[{"name":"L","components":[{"type":"LevelDetailManager","level_prefabs":"levels/"}]}]})";
    for (int i = 1; i <= 60; ++i) std::ofstream(root / "levels" / ("level_" + std::to_string(i) + ".json")) << R"({"name":"x"})";
    return root.string();
  }
  ManyLevels() : MenuScene(makeContent()) {}

  void build() {
    std::string objects, buttons;
    for (int n = 1; n <= 50; ++n) {
      std::string name = "B" + std::to_string(n);
      objects += R"(,{"name":")" + name +
                 R"(","components":[{"type":"Button","interactable":false}],"children":[{"name":"Open","active":false},{"name":"Locked"}]})";
      buttons += std::string(n > 1 ? "," : "") + "\"/" + name + "\"";
    }
    h.build(R"({"name":"T","objects":[{"name":"P0","active":false},{"name":"P1","active":false},{"name":"P2","active":false},
      {"name":"Left"},{"name":"Right"})" + objects + R"(,{"name":"Sel","components":[{"type":"LevelSelection",
      "buttons":[)" + buttons + R"(],"level_panels":["/P0","/P1","/P2"],"btn_left":"/Left","btn_right":"/Right"}]}]})");
  }
};

TEST_F(ManyLevels, PageAndOpenButtonsFollowTheHighestLevel) {
  struct Case {
    int currentLevel, page, open;
  };
  const Case cases[] = {{1, 0, 1},  {20, 0, 20}, {21, 1, 21}, {40, 1, 40}, {41, 2, 41},
                        {50, 2, 49}, {0, 0, 0},   {-5, 0, 0},  {51, 0, 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    h.engine->world.clearScene();
    writeSave(0, c.currentLevel, 0, {0});
    build();
    for (int p = 0; p < 3; ++p) EXPECT_EQ(shown("/P" + std::to_string(p)), p == c.page) << p;
    EXPECT_EQ(shown("/Left"), c.page > 0);
    EXPECT_EQ(shown("/Right"), c.page < 2);
    for (int n = 1; n <= 50; ++n) {
      eng::GameObject* b = h.at("/B" + std::to_string(n));
      EXPECT_EQ(isOpen(b), n <= c.open) << n;
      if (n > c.open) {
        EXPECT_TRUE(isLocked(b)) << n;
      }
    }
  }
}

}  // namespace
}  // namespace menu_test
