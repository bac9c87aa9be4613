#include "engine/render/camera.h"

#include "engine/render/letterbox.h"
#include "ui_harness.h"

namespace uitest {
namespace {

using eng::Camera;
using eng::Screen;
using eng::Vec3;

class CameraTest : public UiTest {};

TEST_F(CameraTest, ScreenWorldRoundTripAtSeveralSizes) {
  load(R"([{"name": "Cam", "tag": "MainCamera", "position": [3, -2, -10],
             "components": [{"type": "Camera", "orthographicSize": 4}]}])");
  struct Case {
    int w, h;
  };
  for (Case c : {Case{540, 960}, Case{1080, 1920}, Case{1, 1}, Case{960, 540}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::setSize(c.w, c.h);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->scaledPixelWidth(), c.w);
    EXPECT_EQ(cam->scaledPixelHeight(), c.h);
    // The screen centre is the camera's position; the top edge is ortho size above it.
    Vec3 centre = cam->screenToWorld({c.w * 0.5f, c.h * 0.5f, 0});
    EXPECT_NEAR(centre.x, 3.f, 1e-4);
    EXPECT_NEAR(centre.y, -2.f, 1e-4);
    EXPECT_NEAR(cam->screenToWorld({0, static_cast<float>(c.h), 0}).y, 2.f, 1e-4);
    for (Vec3 w : {Vec3{3, -2}, Vec3{-7.5f, 11.25f}, Vec3{0.01f, 0.02f}}) {
      Vec3 back = cam->screenToWorld(cam->worldToScreen(w));
      EXPECT_NEAR(back.x, w.x, 1e-3);
      EXPECT_NEAR(back.y, w.y, 1e-3);
    }
    Vec3 s{c.w * 0.25f, c.h * 0.75f, 0};
    Vec3 again = cam->worldToScreen(cam->screenToWorld(s));
    EXPECT_NEAR(again.x, s.x, 1e-3);
    EXPECT_NEAR(again.y, s.y, 1e-3);
  }
}

TEST_F(CameraTest, ZeroSizeCameraStaysFinite) {
  load(R"([{"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 0}]}])");
  Vec3 w = Camera::main()->screenToWorld({10, 10, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

TEST_F(CameraTest, MainPrefersActiveTaggedCamera) {
  auto roots = load(R"([
    {"name": "Plain", "components": [{"type": "Camera"}]},
    {"name": "Hidden", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Tagged", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
  EXPECT_EQ(Camera::main()->gameObject()->name, "Tagged");
  roots[2]->setActive(false);
  EXPECT_EQ(Camera::main()->gameObject()->name, "Plain");
  roots[0]->getComponent<Camera>()->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Letterbox, KeepsNineBySixteenInAnyWindow) {
  struct Case {
    int w, h;
    eng::Viewport want;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},
      {1000, 960, {230, 0, 540, 960}},    // landscape: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // tall: bars top and bottom
      {1, 1, {0, 0, 1, 1}},               // whole pixels, never empty
      {0, -5, {0, 0, 1, 1}},              // degenerate sizes act as 1 x 1
  };
  for (const Case& c : cases) {
    eng::Viewport v = eng::letterbox(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(v.x, c.want.x, 1e-3);
    EXPECT_NEAR(v.y, c.want.y, 1e-3);
    EXPECT_NEAR(v.w, c.want.w, 1e-3);
    EXPECT_NEAR(v.h, c.want.h, 1e-3);
  }
}

}  // namespace
}  // namespace uitest
