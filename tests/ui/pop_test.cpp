#include "engine/ui/ui_tweens.h"

#include "engine/content/objects.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_harness.h"

namespace uitest {
namespace {

using eng::PopEnd;

// A panel placed hidden with alpha 0 and its frame at scale 0.
class PopTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load(R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "active": false, "components": [{"type": "CanvasGroup", "alpha": 0}],
       "children": [{"name": "Frame", "scale": 0, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}])");
    panel_ = at("/UI/Panel");
    frame_ = at("/UI/Panel/Frame");
    group_ = panel_->getComponent<eng::CanvasGroup>();
  }
  // Steps `seconds` of real time in frames of 0.1 s.
  void run(float seconds) { frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }

  eng::GameObject* panel_;
  eng::GameObject* frame_;
  eng::CanvasGroup* group_;
};

TEST_F(PopTest, CompletionVariants) {
  struct Case {
    bool in;
    PopEnd end;
    bool activeAfter;
    float timeScaleAfter;
  };
  const Case cases[] = {
      {true, PopEnd::None, true, 1},
      {true, PopEnd::SetTimeScaleZero, true, 0},
      {true, PopEnd::Deactivate, false, 1},
      {false, PopEnd::Deactivate, false, 1},
      {false, PopEnd::None, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in) + " end " + std::to_string(static_cast<int>(c.end)));
    eng::Time::setTimeScale(1);
    panel_->setActive(true);
    group_->alpha = c.in ? 0.f : 1.f;
    frame_->localScale = c.in ? 0.f : 1.f;
    if (c.in)
      eng::popIn(panel_, true, c.end);
    else
      eng::popOut(panel_, true, c.end);
    EXPECT_TRUE(panel_->activeSelf());
    run(0.3f);
    EXPECT_GT(group_->alpha, 0.f);  // part way, eased
    EXPECT_LT(group_->alpha, 1.f);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);  // the completion has not run yet
    run(0.3f);
    float target = c.in ? 1.f : 0.f;
    EXPECT_EQ(group_->alpha, target);
    EXPECT_EQ(frame_->localScale, target);
    EXPECT_EQ(panel_->activeSelf(), c.activeAfter);
    EXPECT_EQ(eng::Time::timeScale(), c.timeScaleAfter);
  }
}

// The frame that asks for a pop already shows it moving (its first step),
// and the pop still ends 0.5 s later; game time at scale 0 moves nothing.
TEST_F(PopTest, APopShowsItsFirstStepInTheFrameThatAsks) {
  eng::popIn(panel_, true);
  EXPECT_GT(group_->alpha, 0.f);
  EXPECT_LT(group_->alpha, 0.2f);
  EXPECT_GT(frame_->localScale, 0.f);
  EXPECT_LT(frame_->localScale, 0.2f);
  run(0.4f);
  EXPECT_LT(group_->alpha, 1.f);
  run(0.1f);
  EXPECT_EQ(group_->alpha, 1.f);
  EXPECT_EQ(frame_->localScale, 1.f);
  eng::popOut(panel_, true);
  EXPECT_LT(group_->alpha, 1.f);
  EXPECT_GT(group_->alpha, 0.8f);

  eng::Time::setTimeScale(0);
  group_->alpha = 0.f;
  frame_->localScale = 0.f;
  eng::popIn(panel_, false);
  EXPECT_EQ(group_->alpha, 0.f);
  EXPECT_EQ(frame_->localScale, 0.f);
}

TEST_F(PopTest, PopInActivatesAndPopOutDeactivatesByDefault) {
  eng::popIn(panel_, true);
  EXPECT_TRUE(panel_->activeSelf());
  run(0.6f);
  eng::popOut(panel_, true);
  run(0.6f);
  EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(PopTest, RealTimeRunsAtTimeScaleZeroGameTimeWaits) {
  eng::Time::setTimeScale(0);
  eng::popIn(panel_, false);
  run(1.0f);
  EXPECT_EQ(group_->alpha, 0.f);  // game time stands still
  eng::popIn(panel_, true);
  run(0.6f);
  EXPECT_EQ(group_->alpha, 1.f);
  EXPECT_EQ(frame_->localScale, 1.f);
}

TEST_F(PopTest, CloseDuringOpeningDropsTheOpeningsCompletion) {
  // The quit panel: opening stops game time at its end; closing sets 1 at
  // once. A close started while the opening runs must leave the game running.
  eng::popIn(panel_, true, PopEnd::SetTimeScaleZero);
  run(0.2f);
  eng::Time::setTimeScale(1);
  eng::popOut(panel_, true);
  run(1.0f);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(group_->alpha, 0.f);
}

TEST_F(PopTest, TweensStartFromTheHeldValueAndDieWithTheirTarget) {
  auto* rt = frame_->getComponent<eng::RectTransform>();
  auto* img = frame_->getComponent<eng::Image>();
  rt->pivot = {0.2f, 1.37f};
  int done = 0;
  eng::tweenPivotX(rt, 0.5f, 0.9f, false, [&] { ++done; });
  eng::tweenPivotY(rt, -0.28f, 0.5f, false);
  eng::tweenImageAlpha(img, 0.f, 0.2f, true);
  run(0.2f);  // a tween starts counting on the frame after it was started
  EXPECT_GT(rt->pivot.x, 0.2f);
  EXPECT_LT(rt->pivot.y, 1.37f);
  run(0.9f);
  EXPECT_EQ(rt->pivot.x, 0.5f);
  EXPECT_EQ(rt->pivot.y, -0.28f);
  EXPECT_EQ(img->color.a, 0.f);
  EXPECT_EQ(done, 1);

  eng::tweenScale(frame_, 3.f, 1.f, false, [&] { ++done; });
  eng::Objects::destroy(panel_);
  run(1.2f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine().tweens.active(), 0u);
}

}  // namespace
}  // namespace uitest
