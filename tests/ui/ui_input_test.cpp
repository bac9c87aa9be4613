#include "engine/ui/ui_system.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui_harness.h"

namespace uitest {
namespace {

using eng::TouchPhase;
using eng::Vec2;

// Screen is 1080 x 1920: one pixel per canvas unit. "Ok" covers 440..640 x
// 910..1010 (centre 540, 960); "Top" overlaps its right half and is drawn later.
class UiInputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load(R"([
      {"name": "Probe", "components": [{"type": "TouchProbe"}, {"type": "ClickProbe"}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ok", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "/Probe", "component": "ClickProbe", "op": "Hit"}]}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "OK", "raycastTarget": true}]}]},
        {"name": "Top", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [100, 0]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "/Probe", "component": "ClickProbe", "op": "HitWith", "arg": 7}]}]},
        {"name": "Deco", "components": [{"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [0, 400]},
                                        {"type": "Image"}]}]}
    ])");
    probe_ = at("/Probe")->getComponent<ClickProbe>();
    touches_ = at("/Probe")->getComponent<TouchProbe>();
  }
  void tap(Vec2 down, Vec2 up) {
    engine().input.pushTouch(TouchPhase::Began, down);
    engine().input.pushTouch(TouchPhase::Moved, up);
    engine().input.pushTouch(TouchPhase::Ended, up);
    frames(4);
  }
  ClickProbe* probe_;
  TouchProbe* touches_;
};

TEST_F(UiInputTest, TouchOnAButtonClicksItAndIsHiddenFromTheGame) {
  tap({500, 960}, {510, 965});
  EXPECT_EQ(probe_->hits, 1);
  EXPECT_EQ(probe_->lastArg, -1);
  // Began, Moved, Ended, then gone: the game saw no touch at all.
  EXPECT_EQ(touches_->counts, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(UiInputTest, RunTimeListenersAndLabelsPassTouchesToTheirButton) {
  auto* ok = at("/UI/Ok")->getComponent<eng::Button>();
  int heard = 0;
  ok->addListener([&] { ++heard; }, probe_);
  tap({460, 920}, {460, 920});  // on the label, a child of the button
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(probe_->hits, 1);
}

TEST_F(UiInputTest, TopmostElementWins) {
  tap({600, 960}, {600, 960});  // where "Top" overlaps "Ok"
  EXPECT_EQ(probe_->hits, 1);
  EXPECT_EQ(probe_->lastArg, 7);
}

TEST_F(UiInputTest, TouchesElsewhereGoToTheWorld) {
  tap({100, 100}, {120, 100});
  tap({540, 1360}, {540, 1360});  // a plain image is not clickable
  EXPECT_EQ(probe_->hits, 0);
  EXPECT_EQ(touches_->counts, (std::vector<int>{1, 1, 1, 0, 1, 1, 1, 0}));
}

TEST_F(UiInputTest, NoClickWhenReleasedElsewhereOrNotClickable) {
  tap({500, 960}, {100, 100});  // pressed on the button, released off it
  EXPECT_EQ(probe_->hits, 0);
  EXPECT_EQ(touches_->counts, (std::vector<int>{0, 0, 0, 0}));  // still the UI's touch

  auto* ok = at("/UI/Ok")->getComponent<eng::Button>();
  ok->interactable = false;
  touches_->counts.clear();
  tap({500, 960}, {500, 960});
  EXPECT_EQ(probe_->hits, 0);
  EXPECT_EQ(touches_->counts, (std::vector<int>{1, 1, 1, 0}));  // a disabled button takes nothing
}

TEST_F(UiInputTest, HiddenOrTransparentPanelsTakeNoTouches) {
  struct Case {
    const char* what;
    std::function<void()> setup;
  };
  auto* group = at("/UI")->addComponent<eng::CanvasGroup>();
  const Case cases[] = {
      {"group alpha 0", [&] { group->alpha = 0; }},
      {"group does not block", [&] { group->alpha = 1, group->blocksRaycasts = false; }},
      {"button hidden", [&] { group->blocksRaycasts = true, at("/UI/Ok")->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup();
    tap({500, 960}, {500, 960});
    EXPECT_EQ(probe_->hits, 0);
  }
}

TEST_F(UiInputTest, PressedTintWhileHeld) {
  auto* ok = at("/UI/Ok")->getComponent<eng::Button>();
  engine().input.pushTouch(TouchPhase::Began, {500, 960});
  frames(1);
  EXPECT_TRUE(ok->pressed());
  engine().input.pushTouch(TouchPhase::Moved, {100, 100});
  frames(1);
  EXPECT_FALSE(ok->pressed());  // finger slid off
  engine().input.pushTouch(TouchPhase::Ended, {100, 100});
  frames(2);
  EXPECT_FALSE(ok->pressed());
}

class ScrollTest : public UiTest {};

TEST_F(ScrollTest, DragScrollsClipsAndCancelsTheClick) {
  // A 300-high view at the centre (y 810..1110) holding five 100-high items.
  std::string items;
  for (int i = 0; i < 5; ++i)
    items += std::string(i ? "," : "") + R"({"name": "I)" + std::to_string(i) +
             R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 100]},
                 {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Probe", "component": "ClickProbe", "op": "HitWith", "arg": )" +
             std::to_string(i) + "}]}]}";
  load(R"([{"name": "Probe", "components": [{"type": "ClickProbe"}]},
           {"name": "UI", "components": [{"type": "Canvas"}], "children": [
             {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                                             {"type": "ScrollView", "spacing": 10}],
              "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [)" +
       items + "]}]}]}]");
  auto* probe = at("/Probe")->getComponent<ClickProbe>();
  auto* view = at("/UI/View")->getComponent<eng::ScrollRect>();
  auto tap = [&](Vec2 p) {
    engine().input.pushTouch(TouchPhase::Began, p);
    engine().input.pushTouch(TouchPhase::Ended, p);
    frames(3);
  };
  tap({540, 1060});  // first item: 1010..1110
  EXPECT_EQ(probe->lastArg, 0);
  tap({540, 850});   // third item starts at 1110 - 220 = 890 and is cut at 810
  EXPECT_EQ(probe->lastArg, 2);

  // Drag up by 200 px: the content moves up 200 units; no click.
  probe->hits = 0;
  engine().input.pushTouch(TouchPhase::Began, {540, 900});
  for (int y = 950; y <= 1100; y += 50) engine().input.pushTouch(TouchPhase::Moved, {540, static_cast<float>(y)});
  engine().input.pushTouch(TouchPhase::Ended, {540, 1100});
  frames(7);
  EXPECT_EQ(probe->hits, 0);
  EXPECT_NEAR(view->scrollOffset(), 200, 1e-3);
  EXPECT_NEAR(view->contentHeight(), 540, 1e-3);
  tap({540, 1105});  // 5 below the top is 205 into the list: item 1 (110..210)
  EXPECT_EQ(probe->lastArg, 1);

  // Far past the end: held at the last item.
  engine().input.pushTouch(TouchPhase::Began, {540, 820});
  engine().input.pushTouch(TouchPhase::Moved, {540, 1800});
  engine().input.pushTouch(TouchPhase::Ended, {540, 1800});
  frames(4);
  EXPECT_NEAR(view->scrollOffset(), 240, 1e-3);

  // Items out of the view are clipped away; a touch over one that sticks
  // out above the view does nothing.
  probe->hits = 0;
  tap({540, 1150});
  EXPECT_EQ(probe->hits, 0);
  eng::RenderList list = render();
  for (const eng::DrawCmd& c : list.cmds) {
    EXPECT_GT(c.clipW, 0.f);
    EXPECT_NEAR(c.clipY, 1920 - 1110, 1e-3);
    EXPECT_NEAR(c.clipH, 300, 1e-3);
  }
  EXPECT_EQ(list.cmds.size(), 3u);  // items 2, 3, 4 show; 0 and 1 are fully out
}

}  // namespace
}  // namespace uitest
