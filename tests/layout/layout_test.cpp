// Every scene of the game, as a player's phone shows it: no text's drawn
// extent leaves its rectangle, no button leaves the frame of the panel it
// sits on, and no button a finger can reach, nor a dialog's title, lies
// under the banner that scene shows. Each hidden panel is opened in turn
// as its pop-in leaves it (alpha 1, frame at scale 1). All of it at
// balances from nothing to the largest the save holds: the scenes show the
// balance, and every number a hidden panel shows is set to it as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/google_admob_controller.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"
#include "harness.h"
#include "platform/ads/ads_module.h"
#include "progress/player.h"
#include "progress/save_system.h"

namespace {

using eng::GameObject;
using eng::Vec2;

// The panel picture is stretched over its frame; its white inside begins
// 24 of its 512 pixels in from each edge (a shadow and a grey rim).
constexpr float kPanelBorder = 24.f / 512.f;
// A pill's ends are round: a label keeps a quarter of its height off them.
constexpr float kLabelEnds = 0.25f;
// Rounding of whole-pixel glyph sizes.
constexpr float kSlackPx = 1.f;

struct Box {
  Vec2 lo, hi;
  bool inside(const Box& outer, float slack = 0) const {
    return lo.x >= outer.lo.x - slack && lo.y >= outer.lo.y - slack && hi.x <= outer.hi.x + slack &&
           hi.y <= outer.hi.y + slack;
  }
  bool overlaps(const Box& o) const { return lo.x < o.hi.x && hi.x > o.lo.x && lo.y < o.hi.y && hi.y > o.lo.y; }
};

std::string str(const Box& b) {
  return "[" + std::to_string(b.lo.x) + "," + std::to_string(b.lo.y) + " .. " + std::to_string(b.hi.x) + "," +
         std::to_string(b.hi.y) + "]";
}

Box boxOf(const eng::UiNode& n) { return {n.frame.screenMin(), n.frame.screenMax()}; }

// What of a node a scroll view lets show (empty boxes are not drawn).
Box shownOf(const eng::UiNode& n) {
  Box b = boxOf(n);
  if (!n.clip.on) return b;
  return {{std::max(b.lo.x, n.clip.min.x), std::max(b.lo.y, n.clip.min.y)},
          {std::min(b.hi.x, n.clip.max.x), std::min(b.hi.y, n.clip.max.y)}};
}

Box drawnText(const eng::Text& t, const eng::UiNode& n) {
  Box r = boxOf(n);
  eng::TextLayout l = eng::layoutText(t, r.hi - r.lo, n.frame.scale);
  float x = t.alignment == eng::TextAlign::Left    ? r.lo.x
            : t.alignment == eng::TextAlign::Right ? r.hi.x - l.extent.x
                                                   : (r.lo.x + r.hi.x - l.extent.x) * 0.5f;
  float y = (r.lo.y + r.hi.y - l.extent.y) * 0.5f;
  return {{x, y}, {x + l.extent.x, y + l.extent.y}};
}

// The nearest panel frame above `o`: the first child of an object with a
// group alpha, or the "Frame" of a hidden panel.
const GameObject* panelFrameOf(const GameObject& o) {
  for (const GameObject* c = &o; c && c->parent(); c = c->parent()) {
    const GameObject* p = c->parent();
    bool panel = p->getComponent<eng::CanvasGroup>() || c->name == "Frame";
    if (panel && p->childCount() > 0 && p->child(0) == c && c->name == "Frame") return c;
  }
  return nullptr;
}

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine->content.loadSceneList();
    // The run's ad controller, as the splash makes it, with quick loads.
    h.build(R"({"name": "t", "objects": [{"prefab": "prefabs/ad_controller.json"}]})");
    ads::AdsBehaviour quick;
    quick.initLatencyFrames = 2;
    quick.loadLatencyFrames = 2;
    ads::AdsModule::current()->sdk().setBehaviour(quick);
    h.step(3);
  }

  // Checks what is on screen now; `where` names the state for messages.
  void check(const std::string& where) {
    SCOPED_TRACE(where);
    std::vector<eng::UiNode> nodes = eng::collectUi(h.engine->world);
    std::vector<Box> banners;
    float H = static_cast<float>(eng::Screen::height());
    for (const ads::BannerOnScreen& b : ads::AdsModule::current()->screen().banners)
      banners.push_back({{b.rect.x, H - b.rect.y - b.rect.h}, {b.rect.x + b.rect.w, H - b.rect.y}});
    for (const eng::UiNode& n : nodes) {
      if (n.alpha <= 0.f) continue;
      const GameObject& o = *n.object;
      if (const auto* t = o.getComponent<eng::Text>(); t && t->enabled() && !t->text.empty()) {
        Box drawn = drawnText(*t, n), rect = boxOf(n);
        EXPECT_TRUE(drawn.inside(rect, kSlackPx))
            << o.path() << " \"" << t->text << "\" drawn " << str(drawn) << " outside its rectangle " << str(rect);
        // A label is the button's child or grandchild.
        int hops = 0;
        for (const GameObject* up = o.parent(); up && hops < 2; up = up->parent(), ++hops)
          if (up->getComponent<eng::Button>()) {
            eng::UiFrame bf = eng::frameOf(*up);
            Box b{bf.screenMin(), bf.screenMax()};
            float ends = (b.hi.y - b.lo.y) * kLabelEnds;
            Box inner{{b.lo.x + ends, b.lo.y}, {b.hi.x - ends, b.hi.y}};
            EXPECT_TRUE(drawn.inside(inner, kSlackPx))
                << o.path() << " \"" << t->text << "\" drawn " << str(drawn) << " reaches the ends of its button "
                << str(b);
            break;
          }
        // Nor under a button beside it in the same box (the balance
        // running under the video button next to it).
        for (const eng::UiNode& other : nodes) {
            const auto* b = other.object->getComponent<eng::Button>();
            if (!b || !b->enabled() || other.alpha <= 0.f || other.object->parent() != o.parent()) continue;
            EXPECT_FALSE(drawn.overlaps(boxOf(other)))
                << o.path() << " \"" << t->text << "\" drawn " << str(drawn) << " is under " << other.object->path();
          }
        if (o.name == "Title" && panelFrameOf(o)) {
          for (const Box& b : banners) EXPECT_FALSE(drawn.overlaps(b)) << o.path() << " is under the banner";
        }
      }
      const auto* button = o.getComponent<eng::Button>();
      if (!button || !button->enabled()) continue;
      Box r = shownOf(n);
      if (r.lo.x >= r.hi.x || r.lo.y >= r.hi.y) continue;  // scrolled out of view
      if (const GameObject* frame = panelFrameOf(o)) {
        eng::UiFrame f = eng::frameOf(*frame);
        Vec2 inset = (f.screenMax() - f.screenMin()) * kPanelBorder;
        Box inner{f.screenMin() + inset, f.screenMax() - inset};
        EXPECT_TRUE(r.inside(inner, kSlackPx))
            << o.path() << " " << str(r) << " leaves the frame of its panel " << str(inner);
      }
      bool reachable = eng::uiHitTest(h.engine->world, (r.lo + r.hi) * 0.5f).button == button;
      if (reachable) {
        for (const Box& b : banners) EXPECT_FALSE(r.overlaps(b)) << o.path() << " " << str(r) << " is under the banner";
      }
    }
  }

  // Opens each hidden child of the canvas in turn, as a finished pop-in
  // leaves it, checks, and closes it again.
  void checkPanels(const std::string& scene) {
    GameObject* canvas = h.at("/Canvas");
    ASSERT_NE(canvas, nullptr);
    for (size_t i = 0; i < canvas->childCount(); ++i) {
      GameObject* p = canvas->child(i);
      if (p->activeSelf() || p->childCount() == 0) continue;
      p->setActive(true);
      showNumbers(*p);
      auto* g = p->getComponent<eng::CanvasGroup>();
      float alpha = g ? g->alpha : 1.f;
      if (g) g->alpha = 1.f;
      GameObject* frame = p->child(0);
      float scale = frame->localScale;
      frame->localScale = 1.f;
      check(scene + " with " + p->name + " open");
      frame->localScale = scale;
      if (g) g->alpha = alpha;
      p->setActive(false);
    }
  }

  // Every text of `o` that shows a number shows the balance instead; a
  // number on a button is a price, not a balance.
  void showNumbers(GameObject& o) {
    if (o.getComponent<eng::Button>()) return;
    if (auto* t = o.getComponent<eng::Text>();
        t && !t->text.empty() && std::all_of(t->text.begin(), t->text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      t->text = std::to_string(balance);
    for (size_t i = 0; i < o.childCount(); ++i) showNumbers(*o.child(i));
  }

  void enter(const std::string& scene, float seconds) {
    h.engine->scenes.loadNow(scene);
    h.step(static_cast<int>(seconds * 60));
  }

  testing_support::Harness h{testing_support::sourceContent(), testing_support::freshDataDir("layout")};
  int balance = 0;
};

TEST_F(Layout, EveryTextFitsEveryButtonStaysInItsPanelAndClearOfTheBanner) {
  for (int coins : {0, 9, 99999, 2147483647})
  for (const char* scene : {"SPLASH", "MAINMENU", "PACKS", "LEVEL_SELECTION", "SHOP", "LEVEL_PLAY"}) {
    SCOPED_TRACE(std::string(scene) + " with a balance of " + std::to_string(coins));
    balance = coins;
    Player p;
    p.LoadPLayer();
    p.coins = coins;
    SaveSystem::SavePlayer(p);
    enter(scene, 0.2f);
    if (std::string(scene) == "LEVEL_SELECTION") {
      // The loading cover with the box banner over it.
      check("LEVEL_SELECTION loading");
      checkPanels("LEVEL_SELECTION loading");
      h.step(60 * 8);
    } else if (std::string(scene) == "SPLASH") {
      check("SPLASH");
      continue;  // it goes to the menu by itself
    } else {
      h.step(60 * 2);
    }
    check(scene);
    checkPanels(scene);
  }
}

}  // namespace
