// The level scene as shipped: its panels and wiring, and a level played
// with real touches up to the win or the gift.
#include "engine/content/binding.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/park_spot.h"
#include "ui_fixture.h"

namespace level_ui_test {
namespace {

class ShippedScene : public LevelUi {
 protected:
  void load() {
    h->engine->content.loadSceneList();
    h->engine->scenes.loadNow("LEVEL_PLAY");
  }
  eng::Vec2 screenOf(eng::Vec2 w) { return eng::Camera::main()->worldToScreen(eng::Vec3(w.x, w.y, 0)).xy(); }
  // Draws each ball straight to the spot of its colour, in turn order.
  void solve() {
    run(0.6);
    for (auto& car : LineControlManager::Instance->cars) {
      eng::Vec2 from = car->position().xy();
      eng::Vec2 to;
      for (auto* s : eng::Objects::findWithTag("park"))
        if (colorName(s->getComponent<ParkSpot>()->car_color) == car->getComponent<LineDrawerRay>()->car)
          to = s->position().xy();
      h->engine->input.pushTouch(eng::TouchPhase::Began, screenOf(from));
      float len = eng::Vec2::distance(from, to);
      for (float d = 0.65f; d < len; d += 0.65f)
        h->engine->input.pushTouch(eng::TouchPhase::Moved, screenOf(from + (to - from) * (d / len)));
      h->engine->input.pushTouch(eng::TouchPhase::Moved, screenOf(to));
      h->engine->input.pushTouch(eng::TouchPhase::Ended, screenOf(to));
      while (!h->engine->input.idle()) h->step();
      h->step(2);
    }
  }
};

TEST_F(ShippedScene, PanelsStartHiddenAndButtonsCallRealOperations) {
  load();
  h->step();
  ASSERT_NE(ui(), nullptr);
  for (auto& f : ui()->type()->fields) {
    if (f.name == "life_panel" || f.kind == "bool" || f.kind == "int") continue;
    EXPECT_FALSE(f.read(*ui()).is_null()) << f.name << " is not set in the scene";
  }
  for (const char* p : {"FailPanel", "CompletePanel", "GiftPanel", "RatePanel", "PausePanel", "ExitPanel"}) {
    SCOPED_TRACE(p);
    eng::GameObject* panel = at(std::string("/Canvas/") + p);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->getComponent<eng::CanvasGroup>()->alpha, 0.f);
    EXPECT_EQ(panel->child(0)->localScale, 0.f);
  }
  auto arg = [&](eng::GameObject* o) {
    const auto& b = o->getComponent<eng::Button>()->onClick.bindings.at(0);
    EXPECT_EQ(b.op->name, "ShowRewardedVideo");
    return b.arg;
  };
  EXPECT_EQ(arg(ui()->btn_complete_2x.get()), 0);
  EXPECT_EQ(arg(ui()->btn_gift2x.get()), 1);
}

TEST_F(ShippedScene, TouchesOnTheBoardReachThePuzzle) {
  load();
  h->step();
  // The first level's ball lies under the tutorial's hand.
  ASSERT_TRUE(shown("/Canvas/Tutorial/Hand"));
  eng::Vec2 ball = screenOf(eng::Objects::findWithTag("car").front()->position().xy());
  EXPECT_EQ(eng::uiHitTest(h->engine->world, ball).button, nullptr);
  EXPECT_EQ(eng::uiHitTest(h->engine->world, screenOf({0, 6.4f})).button, nullptr);  // under the hint
}

TEST_F(ShippedScene, GiftComesInsteadOfTheWinPanelFromTheFourthLevel) {
  for (int passed : {3, 4}) {
    SCOPED_TRACE(passed);
    int level = saved().temp_level;
    edit([&](Player& p) {
      p.levelspassed = passed;
      p.coins = 0;
    });
    restart();
    load();
    solve();
    run(4);
    EXPECT_EQ(shown("/Canvas/GiftPanel"), passed == 4);
    EXPECT_EQ(shown("/Canvas/CompletePanel"), passed == 3);
    EXPECT_EQ(timeScale(), passed == 4 ? 1.f : 0.f);
    EXPECT_EQ(saved().temp_level, level + 1);  // the win is saved when the gift shows, too
    EXPECT_FALSE(shown("/Canvas/Tutorial"));
  }
  ui()->GetGiftCoins();
  run(2);
  EXPECT_TRUE(shown("/Canvas/CompletePanel"));
  Player p = saved();
  EXPECT_EQ(p.levelspassed, 0);
  EXPECT_GE(p.coins, 10 + 1);  // the gift and the level's coin
  EXPECT_EQ(text("/Canvas/CompletePanel/Frame/slider_text"), "00/05");
}

}  // namespace
}  // namespace level_ui_test
