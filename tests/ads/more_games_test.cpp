// The more-games box: icon order, fades in real time, taps during a fade,
// a paused game, an interval shorter than a change.
#include <gtest/gtest.h>

#include "ads/ad_box_more_games.h"
#include "engine/app/application.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "harness.h"
#include "settings/settings.h"

namespace {

std::string boxScene(int icons, float interval, bool withLinks = true) {
  const char* all[] = {"sprites/moregames/game1.png", "sprites/moregames/game2.png", "sprites/moregames/game3.png"};
  std::string images, links;
  for (int i = 0; i < icons; ++i) {
    images += std::string(i ? ", " : "") + "\"" + all[i] + "\"";
    links += std::string(i ? ", " : "") + "\"https://games.example/" + std::to_string(i) + "\"";
  }
  return R"({"name": "t", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Box", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "AdBoxMoreGames", "game_icon": "/Canvas/Box", "game_images": [)" +
         images + "], " + (withLinks ? "\"links\": [" + links + "], " : std::string()) +
         "\"imagechangetimer\": " + std::to_string(interval) + "}]}]}]}";
}

class MoreGames : public ::testing::Test {
 protected:
  void make(int icons, float interval, bool withLinks = true) {
    h = std::make_unique<testing_support::Harness>(testing_support::sourceContent(),
                                                   testing_support::freshDataDir("moregames"));
    h->build(boxScene(icons, interval, withLinks));
    h->step(1);
    box = h->comp<AdBoxMoreGames>("/Canvas/Box");
    icon = h->comp<eng::Image>("/Canvas/Box");
    ASSERT_TRUE(box && icon);
  }
  int current() { return field("current_ad").get<int>(); }
  nlohmann::json field(const char* name) {
    return box->type()->field(name)->read(*box);
  }
  // Steps until the shown sprite changes (at most `limit` frames).
  int framesToNextSwap(int limit) {
    const eng::Sprite* was = icon->sprite.get();
    for (int i = 1; i <= limit; ++i) {
      h->step(1);
      if (icon->sprite.get() != was) return i;
    }
    return -1;
  }
  std::string shownImage() { return icon->sprite ? icon->sprite->image : ""; }

  std::unique_ptr<testing_support::Harness> h;
  AdBoxMoreGames* box = nullptr;
  eng::Image* icon = nullptr;
};

TEST_F(MoreGames, CyclesInOrderWithFadesInRealTimeAlsoWhenPaused) {
  make(3, 1.0f);
  EXPECT_EQ(current(), 0);
  EXPECT_NE(shownImage().find("game1"), std::string::npos);
  eng::Time::setTimeScale(0.f);  // a paused game: the box keeps going
  std::vector<int> order;
  for (int n = 0; n < 5; ++n) {
    int frames = framesToNextSwap(200);
    ASSERT_GT(frames, 0);
    order.push_back(current());
    EXPECT_FLOAT_EQ(icon->color.a, 0.f);  // swapped at the end of the fade-out
    h->step(13);
    EXPECT_FLOAT_EQ(icon->color.a, 1.f);  // back in 0.2 s later
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(MoreGames, OneIconFadesOutAndBackOnItself) {
  make(1, 0.5f);
  float lowest = 1.f;
  for (int i = 0; i < 60; ++i) {
    h->step(1);
    lowest = std::min(lowest, icon->color.a);
    EXPECT_EQ(current(), 0);
  }
  EXPECT_FLOAT_EQ(lowest, 0.f);
  EXPECT_NE(shownImage().find("game1"), std::string::npos);
}

TEST_F(MoreGames, TapOpensTheAddressOfTheIconOnShow) {
  make(3, 1.0f);
  // Run to the start of the first fade-out: alpha falling, icon 0 still on.
  while (icon->color.a >= 1.f) h->step(1);
  EXPECT_EQ(current(), 0);
  box->ClickedAd();
  framesToNextSwap(30);
  box->ClickedAd();
  EXPECT_EQ(eng::App::openedUrls(), (std::vector<std::string>{"https://games.example/0", "https://games.example/1"}));
}

TEST_F(MoreGames, AddressesComeFromTheSettingsWhenTheSceneHasNone) {
  make(3, 1.0f, false);
  box->ClickedAd();
  ASSERT_EQ(eng::App::openedUrls().size(), 1u);
  EXPECT_EQ(eng::App::openedUrls()[0], BuildSettings::current().moreGamesLinks.at(0));
}

TEST_F(MoreGames, IntervalShorterThanAChangeGivesBackToBackChanges) {
  make(3, 0.05f);
  // Every change still runs its whole fade-out and fade-in (0.4 s, 24
  // frames) before the next starts; no icon is skipped.
  std::vector<int> order, gaps;
  for (int n = 0; n < 4; ++n) {
    int frames = framesToNextSwap(100);
    ASSERT_GT(frames, 0);
    order.push_back(current());
    gaps.push_back(frames);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
  for (size_t i = 1; i < gaps.size(); ++i) {
    EXPECT_GE(gaps[i], 24);
    EXPECT_LE(gaps[i], 28);
  }
}

}  // namespace
