// Group alpha and fill amount as they reach the screen: a scene drawn
// offscreen and its pixels read back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "harness.h"

namespace {

struct Pixels {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // Screen pixel (x right, y down from the top).
  std::array<int, 3> at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

Pixels draw(testing_support::Harness& h) {
  eng::Screen::setSize(540, 960);
  h.step();
  eng::RenderList list;
  list.width = 540;
  list.height = 960;
  eng::RenderSystem::current()->build(list);
  eng::SdlRenderer r(h.engine->content.root());
  r.draw(list);
  Pixels p;
  EXPECT_TRUE(r.readPixels(&p.rgba, &p.w, &p.h));
  return p;
}

TEST(RenderedPixels, GroupAlphaHalvesThePanelAndFillAmountCutsTheBar) {
  testing_support::Harness h;
  // Black background; a white panel at group alpha 0.5 on the upper half;
  // a red bar filled to 0.25 on the lower half.
  h.build(R"({"name":"t","objects":[
    {"name":"Cam","tag":"MainCamera","components":[{"type":"Camera","backgroundColor":"black"}]},
    {"name":"Canvas","components":[{"type":"Canvas"},
      {"type":"RectTransform","sizeDelta":[1080,1920]}],"children":[
      {"name":"Panel","components":[{"type":"RectTransform","anchoredPosition":[0,480],"sizeDelta":[1080,960]},
        {"type":"CanvasGroup","alpha":0.5}],"children":[
        {"name":"Frame","components":[{"type":"RectTransform","sizeDelta":[1080,960]},
          {"type":"Image","sprite":"builtin:square","color":"white"}]}]},
      {"name":"Bar","components":[{"type":"RectTransform","anchoredPosition":[0,-480],"sizeDelta":[1080,400]},
        {"type":"Image","sprite":"builtin:square","color":"red","filled":true,"fillAmount":0.25}]}]}]})");
  Pixels p = draw(h);
  ASSERT_EQ(p.w, 540);
  ASSERT_EQ(p.h, 960);
  auto panel = p.at(270, 240);
  EXPECT_NEAR(panel[0], 128, 3);  // white at half opacity over black
  EXPECT_NEAR(panel[1], 128, 3);
  auto barLeft = p.at(60, 720), barRight = p.at(480, 720);
  EXPECT_GT(barLeft[0], 240);  // the first quarter is red
  EXPECT_LT(barLeft[1], 10);
  EXPECT_LT(barRight[0], 10);  // past the fill: background
}

}  // namespace
