#include "engine/app/application.h"
#include "level_ui/sfx_manager.h"
#include "menu_fixture.h"
#include "menus/ui_menu.h"

namespace menu_test {
namespace {

const char* kStore = "https://apps.example.org/store/apps/details?id=org.example.tintrail";

using Splash = MenuScene;

TEST_F(Splash, IsTheFirstSceneAndLoadsTheMenuAfterFiveSecondsOfGameTime) {
  ASSERT_EQ(h.engine->content.scenes().front().name, "SPLASH");
  h.engine->scenes.loadNow("SPLASH");
  eng::Image* bar = h.comp<eng::Image>("/Canvas/Bar/Fill");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->fillAmount(), 0.f);
  h.step(290);
  EXPECT_EQ(scene(), "SPLASH");
  EXPECT_NEAR(bar->fillAmount(), 290.f / 300.f, 1e-3);
  h.step(12);
  EXPECT_EQ(scene(), "MAINMENU");
  // The splash's sound manager is the one of the run; the menu's copy went.
  ASSERT_TRUE(SFXManager::Instance);
  int managers = 0;
  h.engine->world.forEachObject([&](eng::GameObject& o) { managers += o.getComponent<SFXManager>() != nullptr; });
  EXPECT_EQ(managers, 1);
}

// The frame on which the summed frame times reach 5 s is the one that asks
// for the menu (and the scene changes at its end), at any common frame time.
TEST_F(Splash, TheFrameThatReachesFiveSecondsLoadsTheMenu) {
  for (int framesPerSecond : {60, 30, 10}) {
    SCOPED_TRACE(framesPerSecond);
    h.engine->scenes.loadNow("SPLASH");
    float dt = 1.f / static_cast<float>(framesPerSecond);
    int frames = 5 * framesPerSecond;
    h.step(frames - 1, dt);
    EXPECT_EQ(scene(), "SPLASH");
    h.step(1, dt);
    EXPECT_EQ(scene(), "MAINMENU");
  }
}

TEST_F(Splash, ABarPlacedFullLoadsTheMenuOnTheFirstFrameAndNothingWaitsOnGameTime) {
  h.build(R"({"name":"S","objects":[{"name":"C","components":[{"type":"Canvas"}],"children":[
    {"name":"Bar","components":[{"type":"RectTransform"},{"type":"Image","filled":true,"fillAmount":1}]}]},
    {"name":"L","components":[{"type":"GameLoader","fillbar":"/C/Bar"}]}]})");
  eng::Time::setTimeScale(0.f);  // a full bar does not need time to pass
  h.step();
  EXPECT_EQ(scene(), "MAINMENU");
}

using Menu = MenuScene;

TEST_F(Menu, FirstFrameWritesDefaultsShowsCoinsAndFollowsTheSoundKey) {
  struct Case {
    bool soundKeyOff;
    bool onShown;
    float volume;
  };
  for (Case c : {Case{false, true, 1.f}, Case{true, false, 0.f}}) {
    SCOPED_TRACE(c.soundKeyOff);
    testing_support::resetProcessState();
    if (c.soundKeyOff) eng::Prefs::setInt("sound", 1);
    writeSave(123, 1, 0, {0});
    eng::Time::setTimeScale(0.5f);
    load("MAINMENU");
    EXPECT_EQ(eng::Log::since(0).front(), "Starttt" + eng::App::dataPath());
    for (const char* key : {"rate", "tutorial", "sound"}) EXPECT_TRUE(eng::Prefs::hasKey(key)) << key;
    EXPECT_EQ(eng::Prefs::getInt("rate"), 0);
    EXPECT_EQ(eng::Prefs::getInt("tutorial"), 0);
    EXPECT_EQ(eng::Prefs::getInt("sound"), c.soundKeyOff ? 1 : 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(text("/Canvas/CoinBox/Coins"), "123");
    EXPECT_EQ(shown("/Canvas/SoundOn"), c.onShown);
    EXPECT_EQ(shown("/Canvas/SoundOff"), !c.onShown);
    EXPECT_EQ(eng::AudioListener::volume(), c.volume);
  }
}

TEST_F(Menu, TitleAndButtonsSlideToTheirPlaces) {
  load("MAINMENU");
  run(1.f);
  EXPECT_FLOAT_EQ(h.comp<eng::RectTransform>("/Canvas/Title")->pivot.y, -0.28f);
  for (const char* b : {"/Canvas/PlayBtn", "/Canvas/ShopBtn", "/Canvas/MoreGamesBtn"})
    EXPECT_FLOAT_EQ(h.comp<eng::RectTransform>(b)->pivot.x, 0.5f) << b;
}

TEST_F(Menu, SoundSwitchSetsTheKeyAndVolumeAndIsRestoredOnEntry) {
  load("MAINMENU");
  run(1.f);
  press("/Canvas/SoundOn");  // SoundON: switches the sound off
  EXPECT_EQ(eng::Prefs::getInt("sound"), 1);
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
  EXPECT_TRUE(shown("/Canvas/SoundOff"));
  EXPECT_FALSE(shown("/Canvas/SoundOn"));
  load("LEVEL_SELECTION");
  load("MAINMENU");
  run(1.f);
  EXPECT_TRUE(shown("/Canvas/SoundOff"));
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
  press("/Canvas/SoundOff");  // SoundOFF: switches it on again
  EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
  EXPECT_EQ(eng::AudioListener::volume(), 1.f);
  EXPECT_TRUE(shown("/Canvas/SoundOn"));
}

TEST_F(Menu, RateButtonsWriteTheKeyAndCloseThePopUp) {
  struct Case {
    const char* button;
    int before, after;
    bool opensStore;
  };
  for (Case c : {Case{"Yes", 0, 1, true}, Case{"No", 0, 1, false}, Case{"Later", 1, 0, false}}) {
    SCOPED_TRACE(c.button);
    testing_support::resetProcessState();
    eng::Prefs::setInt("rate", c.before);
    load("MAINMENU");
    run(1.f);
    press("/Canvas/RateBtn");  // whatever "rate" holds
    EXPECT_TRUE(shown("/Canvas/RatePanel"));
    run(0.6f);
    press(std::string("/Canvas/RatePanel/Frame/") + c.button);
    EXPECT_EQ(eng::Prefs::getInt("rate"), c.after);
    EXPECT_EQ(eng::App::openedUrls(), c.opensStore ? std::vector<std::string>{kStore} : std::vector<std::string>{});
    EXPECT_TRUE(shown("/Canvas/RatePanel"));
    run(0.6f);
    EXPECT_FALSE(shown("/Canvas/RatePanel"));
  }
}

TEST_F(Menu, ShareSendsTheTextWithTheStorePageAndMoreGamesOpensIt) {
  load("MAINMENU");
  run(1.f);
  press("/Canvas/ShareBtn");
  ASSERT_EQ(eng::App::sharedTexts().size(), 1u);
  EXPECT_EQ(eng::App::sharedTexts()[0],
            std::string("Download Top Tintrail Game For Free, Enjoy And Share With Your Friends And Family \n ") + kStore);
  EXPECT_TRUE(eng::App::openedUrls().empty());
  press("/Canvas/MoreGamesBtn");
  EXPECT_EQ(eng::App::openedUrls(), std::vector<std::string>{kStore});
}

TEST_F(Menu, PlayAndCoinShopButtonsLoadTheirScenes) {
  for (auto [button, target] : {std::pair{"/Canvas/PlayBtn", "PACKS"}, std::pair{"/Canvas/CoinBox/More", "SHOP"}}) {
    load("MAINMENU");
    run(1.f);
    press(button);
    EXPECT_EQ(scene(), target);
  }
}

}  // namespace
}  // namespace menu_test
