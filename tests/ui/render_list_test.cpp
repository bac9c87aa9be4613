#include "engine/render/render_system.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui_harness.h"

namespace uitest {
namespace {

using eng::DrawCmd;

class RenderListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // 100 screen pixels per world unit on a 1080 x 1920 screen.
    load(R"([
      {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#102030"}]},
      {"name": "High", "components": [{"type": "SpriteRenderer", "sprite": "builtin:circle", "sortingOrder": 2}]},
      {"name": "Low1", "position": [1, 2], "scale": 2, "rotation": 30,
       "components": [{"type": "SpriteRenderer", "sprite": "builtin:square", "color": "red"}]},
      {"name": "Off", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "builtin:ring"}]},
      {"name": "Low2", "components": [{"type": "SpriteRenderer", "sprite": "builtin:rounded"}]},
      {"name": "Line", "components": [{"type": "LineRenderer", "width": 0.5, "sortingOrder": 1,
                                       "positions": [[0, 0], [3, 0], [3, 4]]}]},
      {"name": "UI", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 50]},
          {"type": "Image", "sprite": "builtin:square", "filled": true, "fillAmount": 0.3}]},
        {"name": "Panel", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [
          {"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [
            {"name": "Pic", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0.8]}]},
            {"name": "Gone", "active": false, "components": [{"type": "Image"}]}]}]},
        {"name": "Label", "components": [
          {"type": "RectTransform", "sizeDelta": [600, 80]},
          {"type": "Text", "text": "Héllo 03/05", "fontSize": 40, "alignment": "left", "bold": true}]},
        {"name": "Btn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Under", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
        {"name": "Back", "components": [{"type": "Image", "color": "blue"}]}]}
    ])");
  }
};

TEST_F(RenderListTest, OrderAndContents) {
  eng::RenderList list = render();
  EXPECT_EQ(list.clear, (eng::Color{16 / 255.f, 32 / 255.f, 48 / 255.f, 1}));
  // World: order 0 (creation order), then the line (order 1, two segments),
  // then order 2; then the canvas of order -1, then the canvas of order 1.
  std::vector<std::string> images;
  for (const DrawCmd& c : list.cmds) images.push_back(c.kind == DrawCmd::Text ? "text:" + c.text : c.image);
  std::vector<std::string> want = {"builtin:square", "builtin:rounded", "", "", "builtin:circle",
                                   "", "builtin:square", "", "text:Héllo 03/05", ""};
  EXPECT_EQ(images, want);
  ASSERT_EQ(list.cmds.size(), want.size());

  const DrawCmd& low1 = list.cmds[0];
  EXPECT_NEAR(low1.cx, 640, 1e-2);
  EXPECT_NEAR(low1.cy, 1920 - 1160, 1e-2);  // window y runs down
  EXPECT_NEAR(low1.w, 200, 1e-2);
  EXPECT_NEAR(low1.rotation, 30, 1e-4);
  EXPECT_EQ(low1.color, (eng::Color{1, 0, 0, 1}));

  const DrawCmd& seg2 = list.cmds[3];  // (3,0) -> (3,4): 400 px long, half a unit wide, pointing up
  EXPECT_NEAR(seg2.w, 400, 1e-2);
  EXPECT_NEAR(seg2.h, 50, 1e-2);
  EXPECT_NEAR(seg2.rotation, 90, 1e-3);
  EXPECT_NEAR(seg2.cx, 540 + 300, 1e-2);

  EXPECT_EQ(list.cmds[5].color, (eng::Color{0, 0, 1, 1}));  // the lower canvas first
  const DrawCmd& bar = list.cmds[6];
  EXPECT_NEAR(bar.w, 400, 1e-3);  // full rectangle; the fill shows as the UV part
  EXPECT_NEAR(bar.u1, 0.3f, 1e-6);
  EXPECT_EQ(bar.u0, 0.f);
  EXPECT_NEAR(list.cmds[7].color.a, 0.5f * 0.5f * 0.8f, 1e-6);  // groups multiply
  EXPECT_EQ(list.cmds[8].alignH, 0);
  EXPECT_TRUE(list.cmds[8].bold);
  EXPECT_NEAR(list.cmds[8].fontPx, 40, 1e-3);
}

TEST_F(RenderListTest, InactiveDisabledAndInvisibleAreSkipped) {
  size_t before = render().cmds.size();
  at("/Low2")->getComponent<eng::SpriteRenderer>()->setEnabled(false);
  at("/UI/Panel")->setActive(false);
  at("/UI/Bar")->getComponent<eng::Image>()->setFillAmount(0);
  at("/Under")->getComponent<eng::Canvas>()->setEnabled(false);
  EXPECT_EQ(render().cmds.size(), before - 4);
}

// What is made ahead: every picture and text of the canvases, the hidden
// ones too, at the place and size they are drawn when shown, at full
// alpha; the world is left out, and the scene is not changed.
TEST_F(RenderListTest, AheadListsTheHiddenUiAsItWouldBeDrawn) {
  eng::RenderList shown = render();
  at("/UI/Panel")->setActive(false);
  at("/Under")->setActive(false);
  eng::RenderList ahead;
  ahead.width = 1080;
  ahead.height = 1920;
  eng::RenderSystem::current()->buildAhead(ahead);
  std::vector<std::string> images;
  for (const DrawCmd& c : ahead.cmds) images.push_back(c.kind == DrawCmd::Text ? "text:" + c.text : c.image);
  std::vector<std::string> want = {"builtin:square", "", "", "text:Héllo 03/05", "", ""};  // Pic and Gone
  EXPECT_EQ(images, want);
  ASSERT_EQ(ahead.cmds.size(), want.size());
  const DrawCmd& pic = ahead.cmds[1];
  const DrawCmd& drawnPic = shown.cmds[7];
  EXPECT_EQ(pic.cx, drawnPic.cx);
  EXPECT_EQ(pic.w, drawnPic.w);
  EXPECT_FLOAT_EQ(pic.color.a, 0.8f) << "its own alpha, not its groups'";
  EXPECT_FALSE(at("/UI/Panel")->activeSelf());
  EXPECT_EQ(render().cmds.size(), shown.cmds.size() - 2);
}

TEST_F(RenderListTest, ButtonTintAndSmallerLetterboxedWindow) {
  auto* btn = at("/UI/Btn")->getComponent<eng::Button>();
  btn->setPressed(true);
  EXPECT_EQ(render().cmds.back().color, btn->pressedColor);
  btn->interactable = false;
  EXPECT_EQ(render().cmds.back().color, btn->disabledColor);

  // A 640 x 960 window shows a 540 x 960 viewport 50 px from the left; the
  // screen stays 1080 x 1920 pixels, drawn at half size.
  eng::RenderList list = render(640, 960);
  EXPECT_NEAR(list.viewX, 50, 1e-3);
  EXPECT_NEAR(list.viewW, 540, 1e-3);
  EXPECT_NEAR(list.cmds[0].cx, 50 + 320, 1e-2);
  EXPECT_NEAR(list.cmds[0].w, 100, 1e-2);
  EXPECT_NEAR(list.cmds[8].fontPx, 20, 1e-3);
}

TEST_F(RenderListTest, DrawOrderOfIsTheSpriteSortingOrder) {
  EXPECT_EQ(eng::drawOrderOf(*at("/High")), 2);
  EXPECT_EQ(eng::drawOrderOf(*at("/Cam")), 0);
}

TEST_F(RenderListTest, WorldBoundsOfARenderer) {
  eng::Bounds b = at("/Low1")->getComponent<eng::SpriteRenderer>()->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5);
  EXPECT_NEAR(b.center.y, 2, 1e-5);
  // A 2 x 2 square turned by 30 degrees: its box is cos + sin wide.
  EXPECT_NEAR(b.extents.x, std::cos(0.5235988f) + std::sin(0.5235988f), 1e-4);
  at("/Low1")->localRotation = 0;
  EXPECT_NEAR(at("/Low1")->getComponent<eng::SpriteRenderer>()->bounds().size().y, 2, 1e-5);
}

}  // namespace
}  // namespace uitest
