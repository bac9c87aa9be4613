#include "engine/ui/animator.h"

#include "engine/app/log.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "ui_harness.h"

namespace uitest {
namespace {

class AnimatorTest : public UiTest {};

TEST_F(AnimatorTest, TriggerPlaysItsClip) {
  load(R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Page", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
      {"type": "Animator", "clips": {
        "goLeft": [{"time": 0, "offset": [1000, 0], "alpha": 0}, {"time": 0.5, "offset": [0, 0], "alpha": 1}],
        "goRight": [{"time": 0, "offset": [-1000, 0]}, {"time": 0.5, "offset": [0, 0]}],
        "pulse": [{"time": 0, "scale": 1}, {"time": 0.2, "scale": 2}, {"time": 0.4, "scale": 1.5}]}}]}]}])");
  eng::GameObject* page = at("/UI/Page");
  auto* anim = page->getComponent<eng::Animator>();
  auto* rt = page->getComponent<eng::RectTransform>();

  anim->setTrigger("goLeft");
  EXPECT_EQ(anim->currentClip(), "goLeft");
  EXPECT_NEAR(rt->frame().screenBounds().center.x, 1540, 1e-3);
  EXPECT_EQ(render().cmds.size(), 0u);  // alpha 0 at the first key
  frames(15, 1.f / 60);                 // 0.25 s: half way
  EXPECT_NEAR(rt->animOffset.x, 500, 1e-2);
  EXPECT_NEAR(render().cmds.at(0).color.a, 0.5f, 1e-3);
  frames(30, 1.f / 60);
  EXPECT_FALSE(anim->playing());
  EXPECT_EQ(rt->animOffset.x, 0.f);

  anim->setTrigger("goRight");
  EXPECT_EQ(rt->animOffset.x, -1000.f);
  EXPECT_EQ(anim->alpha(), 1.f);  // a clip without alpha keys leaves alpha alone

  anim->setTrigger("pulse");
  frames(6, 0.05f);  // 0.3 s: half way down from 2 to 1.5
  EXPECT_NEAR(page->localScale, 1.75f, 1e-3);
  frames(10, 0.05f);
  EXPECT_EQ(page->localScale, 1.5f);

  size_t lines = eng::Log::size();
  anim->setTrigger("nope");  // unknown: logged, the clip state stays
  EXPECT_EQ(anim->currentClip(), "pulse");
  EXPECT_EQ(eng::Log::size(), lines + 1);
}

TEST_F(AnimatorTest, GameTimeClipsWaitAtTimeScaleZero) {
  load(R"([{"name": "A", "components": [{"type": "RectTransform"},
    {"type": "Animator", "clips": {"t": [{"time": 0, "offset": [0, 0]}, {"time": 1, "offset": [0, 100]}]}}]},
    {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Animator", "unscaledTime": true,
    "clips": {"t": [{"time": 0, "offset": [0, 0]}, {"time": 1, "offset": [0, 100]}]}}]}])");
  eng::Time::setTimeScale(0);
  for (const char* p : {"/A", "/B"}) at(p)->getComponent<eng::Animator>()->setTrigger("t");
  frames(5, 0.1f);
  EXPECT_EQ(at("/A")->getComponent<eng::RectTransform>()->animOffset.y, 0.f);
  EXPECT_NEAR(at("/B")->getComponent<eng::RectTransform>()->animOffset.y, 50.f, 1e-3);
}

TEST_F(AnimatorTest, BadClipTablesAreContentErrors) {
  struct Case {
    const char* clips;
    const char* path;
  };
  const Case cases[] = {
      {R"({"a": [{"time": 1}, {"time": 0.5}]})", "/objects/0/components/0/clips/a/1/time"},
      {R"({"a": [{"offset": [1, 2]}]})", "/objects/0/components/0/clips/a/0"},
      {R"({"a": [{"time": 0, "alpha": 2}]})", "/objects/0/components/0/clips/a/0/alpha"},
      {R"({"a": [{"time": 0, "colour": 1}]})", "/objects/0/components/0/clips/a/0/colour"},
      {R"({"a": []})", "/objects/0/components/0/clips/a"},
      {R"([1])", "/objects/0/components/0/clips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    try {
      load(std::string(R"([{"name": "A", "components": [{"type": "Animator", "clips": )") + c.clips + "}]}]");
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "test.json");
      EXPECT_EQ(e.path(), c.path);
    }
  }
}

}  // namespace
}  // namespace uitest
