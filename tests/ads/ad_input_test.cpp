// What a full-screen ad does to the game's input from the frame it is asked
// for until it ends: it takes the touches and the back key, closes by its
// own button (or the back key once it may close), then gives the input
// back. The driver, like a finger, cannot press a button under the strip
// banner.
#include "ads_fixture.h"
#include "driver/driver.h"
#include "driver/ui_requests.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"

namespace ads_testing {
namespace {

class AdInput : public AdsWorld {
 protected:
  // A button over the whole screen, under any ad.
  void buildButtonUnderTheAd() {
    h->build(R"({"name": "s", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Under", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                       {"type": "Image"}, {"type": "Button"}]}]}]})");
  }
};

TEST_F(AdInput, FullScreenAdTakesTheTouchesAndClosesWithItsButton) {
  buildLoaded();
  // A button over the whole screen under the ad.
  buildButtonUnderTheAd();
  step(1);
  int clicks = 0;
  h->comp<eng::Button>("/Canvas/Under")->onClick.addListener(ctl(), [&] { ++clicks; });
  auto tap = [&](float x, float yDown) {
    eng::Vec2 at{x, 960.f - yDown};
    h->engine->input.pushTouch(eng::TouchPhase::Began, at);
    h->engine->input.pushTouch(eng::TouchPhase::Ended, at);
    step(3);
  };
  tap(270, 900);
  EXPECT_EQ(clicks, 1);  // nothing covers it yet

  int* closed = counter(ctl()->MyInterstitialOnAdClosedEvent);
  ctl()->ShowInterstitialAd();
  step(1);
  ads::AdsScreen screen = ads::AdsModule::current()->screen();
  ASSERT_TRUE(screen.fullScreen);
  EXPECT_FALSE(screen.fullScreen->closeVisible);
  ads::ScreenRect close = screen.fullScreen->closeButton;
  tap(close.x + close.w / 2, close.y + close.h / 2);  // not closable yet
  tap(270, 900);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(*closed, 0);
  step(5);  // the countdown is over: the close button shows
  tap(close.x + close.w / 2, close.y + close.h / 2);
  EXPECT_EQ(*closed, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(state().showing);
  tap(270, 500);
  EXPECT_EQ(clicks, 2);
}

// A probe for the back key as the game's scene controllers read it.
class BackKeyProbe : public eng::Component {
 public:
  int presses = 0;
  void update() override { presses += eng::Input::backKeyDown(); }
};

TEST_F(AdInput, TheBackKeyBelongsToAShowingAdAndClosesItOnceItMayClose) {
  buildLoaded();
  auto* probe = h->engine->world.createObject("Probe")->addComponent<BackKeyProbe>();
  ctl()->ShowInterstitialAd();
  step(1);
  ASSERT_TRUE(state().showing);
  h->engine->input.pushBackKey();  // during the countdown: swallowed, the ad stays
  step(1);
  EXPECT_TRUE(state().showing);
  EXPECT_EQ(probe->presses, 0);
  step(10);  // the close button is offered now
  h->engine->input.pushBackKey();
  step(2);
  EXPECT_FALSE(state().showing);
  EXPECT_EQ(probe->presses, 0);
  h->engine->input.pushBackKey();  // no ad: the game has it again
  step(1);
  EXPECT_EQ(probe->presses, 1);
}

// From the frame a full-screen ad is asked for until it closes or fails to
// show, the ad owns the input, however long the SDK takes to present it:
// a press held on the game is cancelled, new taps and the back key go
// nowhere. Afterwards the game has its input again.
TEST_F(AdInput, AFullScreenAdOwnsInputFromItsRequestUntilItEnds) {
  struct Case {
    int presentLatency;
    bool failToShow;
  };
  for (Case c : {Case{0, false}, Case{1, false}, Case{25, false}, Case{25, true}}) {
    SCOPED_TRACE("present latency " + std::to_string(c.presentLatency) + (c.failToShow ? ", fails to show" : ""));
    TearDown();
    SetUp();
    ads::AdsBehaviour b = quick();
    b.presentLatencyFrames = c.presentLatency;
    b.failToShow = c.failToShow;
    sdk().setBehaviour(b);
    buildLoaded();
    buildButtonUnderTheAd();
    auto* probe = h->engine->world.createObject("Probe")->addComponent<BackKeyProbe>();
    step(1);
    int clicks = 0;
    h->comp<eng::Button>("/Canvas/Under")->onClick.addListener(ctl(), [&] { ++clicks; });
    eng::Input& in = h->engine->input;
    eng::Vec2 at{270, 300};

    in.pushTouch(eng::TouchPhase::Began, at);  // held on the button when the ad is asked for
    step(1);
    ctl()->ShowInterstitialAd();
    in.pushTouch(eng::TouchPhase::Ended, at);
    step(1);
    EXPECT_EQ(clicks, 0) << "the press held under the ad was cancelled";
    in.pushTouch(eng::TouchPhase::Began, at);  // the very next frames
    in.pushTouch(eng::TouchPhase::Ended, at);
    in.pushBackKey();
    step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->presses, 0);

    step(c.presentLatency + 1);  // on screen now, or refused
    if (!c.failToShow) {
      ASSERT_TRUE(state().showing);
      in.pushTouch(eng::TouchPhase::Began, at);  // held across the close
      step(1);
      sdk().finishShowing(false);
      step(2);
      EXPECT_FALSE(state().showing);
      in.pushTouch(eng::TouchPhase::Ended, at);
      step(1);
      EXPECT_EQ(clicks, 0) << "a touch that began on the ad is the ad's to its end";
    }
    EXPECT_FALSE(ads::AdsModule::current()->ownsInput());
    in.pushTouch(eng::TouchPhase::Began, at);
    in.pushTouch(eng::TouchPhase::Ended, at);
    in.pushBackKey();
    step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->presses, 1);
  }
}

// The driver presses only what a finger could: a button reaching under the
// strip banner is refused, one clear of it is pressed.
TEST_F(AdInput, TheDriverRefusesAButtonUnderTheBanner) {
  buildLoaded();
  eng::Screen::setSize(540, 960);
  h->build(R"({"name": "s", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Low", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                    "sizeDelta": [400, 150], "anchoredPosition": [0, 150]},
                                   {"type": "Image"}, {"type": "Button"}]},
    {"name": "High", "components": [{"type": "RectTransform", "sizeDelta": [400, 150]},
                                    {"type": "Image"}, {"type": "Button"}]}]}]})");
  ctl()->isBox = false;
  ctl()->RequestBannerAd();
  step(10);
  ASSERT_EQ(ads::AdsModule::current()->screen().banners.size(), 1u);
  tintrail::Driver d(*h->engine);
  tintrail::addScreenRequests(d, nullptr);
  EXPECT_NE(d.handle(R"({"op": "press", "path": "/Canvas/Low"})").find("covered by the banner"), std::string::npos);
  EXPECT_NE(d.handle(R"({"op": "press", "path": "/Canvas/High"})").find("\"ok\":true"), std::string::npos);
}

}  // namespace
}  // namespace ads_testing
