#include "engine/ui/rect_transform.h"

#include "ui_harness.h"

namespace uitest {
namespace {

using eng::Vec2;

class RectTest : public UiTest {};

// Screen rectangle (min, max) of a child of a full-screen canvas.
TEST_F(RectTest, AnchorPivotSizeTable) {
  struct Case {
    const char* rt;  // RectTransform fields
    Vec2 min, max;   // at 1080 x 1920 (one pixel per canvas unit)
  };
  const Case cases[] = {
      {R"("sizeDelta": [200, 100])", {440, 910}, {640, 1010}},                                  // centred
      {R"("sizeDelta": [200, 100], "anchoredPosition": [10, -20])", {450, 890}, {650, 990}},
      {R"("sizeDelta": [200, 100], "pivot": [0, 0])", {540, 960}, {740, 1060}},                 // pivot bottom-left
      {R"("sizeDelta": [200, 100], "pivot": [1, 1])", {340, 860}, {540, 960}},
      {R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])", {0, 0}, {1080, 1920}},  // stretch
      {R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -40])", {50, 20}, {1030, 1900}},
      {R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 120],
          "anchoredPosition": [20, -30])", {20, 1770}, {320, 1890}},                            // top-left corner
      {R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 150])", {0, 0}, {1080, 150}},
      {R"("sizeDelta": [200, 100], "pivot": [0.5, -0.28])", {440, 988}, {640, 1088}},            // pivot outside
  };
  std::string objects = "[{\"name\": \"C\", \"components\": [{\"type\": \"Canvas\"}], \"children\": [";
  for (size_t i = 0; i < std::size(cases); ++i)
    objects += std::string(i ? "," : "") + "{\"name\": \"R" + std::to_string(i) +
               "\", \"components\": [{\"type\": \"RectTransform\", " + cases[i].rt + "}]}";
  objects += "]}]";
  load(objects);
  for (int scale : {1, 2}) {  // 1080 x 1920, then 540 x 960
    eng::Screen::setSize(1080 / scale, 1920 / scale);
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].rt);
      eng::UiFrame f = at("/C/R" + std::to_string(i))->getComponent<eng::RectTransform>()->frame();
      EXPECT_NEAR(f.screenMin().x, cases[i].min.x / scale, 1e-2);
      EXPECT_NEAR(f.screenMin().y, cases[i].min.y / scale, 1e-2);
      EXPECT_NEAR(f.screenMax().x, cases[i].max.x / scale, 1e-2);
      EXPECT_NEAR(f.screenMax().y, cases[i].max.y / scale, 1e-2);
    }
  }
}

TEST_F(RectTest, NestedRectsAndScaleAboutThePivot) {
  load(R"([{"name": "C", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "scale": 0.5,
     "components": [{"type": "RectTransform", "pivot": [0, 0], "sizeDelta": [400, 200], "anchoredPosition": [100, 100]}],
     "children": [
       {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                        "pivot": [0, 0], "sizeDelta": [0, 0]}]},
       {"name": "Plain", "children": [
         {"name": "Deep", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                          "sizeDelta": [20, 20]}]}]}]}]}])");
  auto rect = [&](const char* p) { return at(p)->getComponent<eng::RectTransform>()->frame(); };
  // The panel's pivot sits at canvas (640, 1060); it is 400 x 200 scaled by 0.5 about that point.
  eng::UiFrame panel = rect("/C/Panel");
  EXPECT_NEAR(panel.screenMin().x, 640, 1e-3);
  EXPECT_NEAR(panel.screenMax().x, 840, 1e-3);
  EXPECT_NEAR(panel.screenMax().y, 1160, 1e-3);
  eng::UiFrame fill = rect("/C/Panel/Fill");
  EXPECT_NEAR(fill.screenMax().x - fill.screenMin().x, 100, 1e-3);  // half the panel's width, scaled
  // An object without a RectTransform covers its parent; children place against that.
  eng::UiFrame deep = rect("/C/Panel/Plain/Deep");
  EXPECT_NEAR(deep.screenBounds().center.x, 840, 1e-3);
  EXPECT_NEAR(deep.screenBounds().center.y, 1160, 1e-3);
  EXPECT_NEAR(deep.screenBounds().extents.x, 5, 1e-3);
}

}  // namespace
}  // namespace uitest
