#include <vector>

#include "ui_fixture.h"

namespace level_ui_test {
namespace {

TEST_F(LevelUi, WinAndReplayCounters) {
  struct Case {
    int temp, current;
    int wonTemp, wonCurrent;
    bool nextShown;
    int replayTemp, replayCurrent;
  };
  const Case cases[] = {
      {5, 5, 6, 6, true, 5, 5},
      // Replaying an older level keeps the levels opened since, also the
      // one right after it.
      {3, 6, 4, 6, true, 3, 6},
      {5, 6, 6, 6, true, 5, 6},
      {47, 47, 48, 48, true, 47, 47},
      // The game has 49 levels: Next goes away after the last one's win only.
      {48, 48, 49, 49, true, 48, 48},
      {49, 49, 50, 50, false, 49, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.temp) + " with current " + std::to_string(c.current));
    edit([&](Player& p) {
      p.temp_level = c.temp;
      p.current_level = c.current;
    });
    restart();
    h->step();
    LevelUiManager::Instace->LevelComplete();
    Player won = saved();
    EXPECT_EQ(won.temp_level, c.wonTemp);
    EXPECT_EQ(won.current_level, c.wonCurrent);
    EXPECT_EQ(at("/Canvas/CompletePanel/Frame/next_btn")->activeSelf(), c.nextShown);
    LevelUiManager::Instace->CompleteRetry();
    Player replay = saved();
    EXPECT_EQ(replay.temp_level, c.replayTemp);
    EXPECT_EQ(replay.current_level, c.replayCurrent);
    EXPECT_EQ(timeScale(), 1.f);
  }
}

TEST_F(LevelUi, ARunIsDecidedOnce) {
  // A second win (a ball entering its spot again), a fail after the win
  // and a win after the fail change nothing.
  edit([](Player& p) { p.temp_level = p.current_level = 4; });
  build();
  h->step();
  ui()->LevelComplete();
  ui()->LevelComplete();
  ui()->LevelFail();
  EXPECT_EQ(saved().temp_level, 5);
  EXPECT_EQ(saved().current_level, 5);
  EXPECT_EQ(timeScale(), 1.f);
  run(1.1);
  EXPECT_TRUE(shown("/Canvas/CompletePanel"));
  EXPECT_FALSE(shown("/Canvas/FailPanel"));

  restart();
  h->step();
  ui()->LevelFail();
  ui()->LevelComplete();
  ui()->ShowGiftPopUp();
  run(1.1);
  EXPECT_EQ(saved().temp_level, 5);
  EXPECT_FALSE(shown("/Canvas/CompletePanel"));
  EXPECT_FALSE(shown("/Canvas/GiftPanel"));
}

TEST_F(LevelUi, LeavingTheRunEndsItsCompletionSequence) {
  build();
  h->step();
  ui()->LevelComplete();
  run(0.5);
  LevelRun::current().begin();  // the restart in place of another panel's button
  run(1.5);
  EXPECT_FALSE(shown("/Canvas/CompletePanel"));
  EXPECT_EQ(timeScale(), 1.f);

  // A scene load asked for during the finish wait: the old scene must not
  // stop the game on its way out.
  restart();
  h->step();
  ui()->LevelComplete();
  run(0.9);
  ui()->Retry();
  run(0.2);
  EXPECT_FALSE(shown("/Canvas/CompletePanel"));
  EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(LevelUi, SkipAndNextRestartOncePerPanel) {
  build();
  h->step();
  ui()->LevelFail();
  ui()->SkipLevel();
  EXPECT_TRUE(LevelDetailManager::newlevel);
  LevelDetailManager::newlevel = false;  // the loader's restart in place
  ui()->SkipLevel();
  ui()->NextLevel();  // not a won run
  EXPECT_FALSE(LevelDetailManager::newlevel);

  LevelRun::current().begin();
  ui()->LevelComplete();
  ui()->SkipLevel();  // not a failed run
  EXPECT_FALSE(LevelDetailManager::newlevel);
  run(1.1);
  ui()->NextLevel();
  EXPECT_TRUE(LevelDetailManager::newlevel);
  LevelDetailManager::newlevel = false;
  ui()->NextLevel();
  ui()->CompleteRetry();  // the run is over: nothing to step back
  EXPECT_FALSE(LevelDetailManager::newlevel);
  EXPECT_EQ(saved().temp_level, 2);
}

TEST_F(LevelUi, WinPanelShowsGiftProgress) {
  struct Case {
    int levelspassed;
    const char* text;
    float fill;
  };
  const Case cases[] = {{0, "00/05", 0.f}, {3, "03/05", 0.6f}, {4, "04/05", 0.8f}, {12, "012/05", 1.f}, {-1, "0-1/05", 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelspassed);
    edit([&](Player& p) { p.levelspassed = c.levelspassed; });
    restart();
    h->step();
    LevelUiManager::Instace->LevelComplete();
    h->step(70);
    EXPECT_EQ(at("/Canvas/CompletePanel/Frame/slider_text")->getComponent<eng::Text>()->text, c.text);
    EXPECT_FLOAT_EQ(at("/Canvas/CompletePanel/Frame/filledSlider")->getComponent<eng::Image>()->fillAmount(),
                    c.fill);
  }
}

TEST_F(LevelUi, WinPanelWaitsTheFinishEffectInRealTime) {
  SceneOptions o;
  o.finishDuration = 0.75f;
  build(o);
  h->step();
  ScoreManager::Instance->coins = 2;
  eng::Time::setTimeScale(0.f);  // the game already stands still
  ui()->LevelComplete();
  EXPECT_TRUE(at("/FinishFx")->getComponent<eng::ParticleSystem>()->isPlaying());
  run(0.7);
  EXPECT_FALSE(shown("/Canvas/CompletePanel"));
  run(0.1);
  EXPECT_TRUE(shown("/Canvas/CompletePanel"));
  EXPECT_TRUE(shown("/Canvas/CompletePanel/Frame/btn_complete_2x"));
  run(0.6);
  EXPECT_EQ(alpha("/Canvas/CompletePanel"), 1.f);
  EXPECT_EQ(at("/Canvas/CompletePanel/Frame")->localScale, 1.f);
}

TEST_F(LevelUi, WinStopsTheGameOnlyWhenThePanelComesUp) {
  build();
  h->step();
  ui()->LevelComplete();
  run(0.9);
  EXPECT_EQ(timeScale(), 1.f);
  run(0.2);
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_FALSE(shown("/Canvas/CompletePanel/Frame/btn_complete_2x"));  // no coins to double
  EXPECT_EQ(eng::Prefs::getInt("tutorial"), 1);  // the first win ends the tutorial
  ui()->NextLevel();
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_TRUE(LevelDetailManager::newlevel);
  run(0.55);
  EXPECT_FALSE(shown("/Canvas/CompletePanel"));
}

TEST_F(LevelUi, CountUpOneUnitPerStep) {
  edit([](Player& p) { p.coins = 107; });
  build();
  h->step();
  ScoreManager::Instance->coins = 7;
  eng::Time::setTimeScale(0.f);  // as behind a result panel
  ui()->UpdateUi();
  EXPECT_EQ(text("/Canvas/CoinText"), "7");
  std::vector<std::string> level, total;
  for (int i = 0; i < 60; ++i) {
    std::string l = text("/Canvas/CompletePanel/Frame/level_coins");
    std::string t = text("/Canvas/CompletePanel/Frame/total_coins");
    if (level.empty() || level.back() != l) level.push_back(l);
    if (total.empty() || total.back() != t) total.push_back(t);
    h->step();
  }
  EXPECT_EQ(level, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(total, (std::vector<std::string>{"101", "102", "103", "104", "105", "106", "107"}));

  // At time scale 0 the budget never runs out; once at its targets the
  // count-up writes nothing.
  size_t before = h->engine->sequences.running();
  EXPECT_GE(before, 1u);
  at("/Canvas/CompletePanel/Frame/level_coins")->getComponent<eng::Text>()->text = "mark";
  run(5);
  EXPECT_EQ(h->engine->sequences.running(), before);
  EXPECT_EQ(text("/Canvas/CompletePanel/Frame/level_coins"), "mark");

  // Running again, it ends and writes the targets.
  eng::Time::setTimeScale(1.f);
  run(8);
  EXPECT_EQ(h->engine->sequences.running(), 0u);
  EXPECT_EQ(text("/Canvas/CompletePanel/Frame/level_coins"), "7");
}

TEST_F(LevelUi, ShownBalanceJumpsInsteadOfCountingDown) {
  edit([](Player& p) { p.coins = 3; });
  build();
  h->step();
  ScoreManager::Instance->coins = 0;
  ui()->startSequence(ui()->ScoreUpdater(0, 50));
  EXPECT_EQ(text("/Canvas/CompletePanel/Frame/total_coins"), "3");
}

TEST_F(LevelUi, FailStopsAtOnceAndTwoCallsShowOnePanel) {
  build();
  h->step();
  ui()->LevelFail();
  EXPECT_EQ(timeScale(), 0.f);
  run(0.2);
  ui()->LevelFail();  // the other ball of the same contact
  run(0.6);
  EXPECT_TRUE(shown("/Canvas/FailPanel"));
  EXPECT_EQ(alpha("/Canvas/FailPanel"), 1.f);
  EXPECT_EQ(timeScale(), 0.f);
  Player p = saved();
  EXPECT_EQ(p.temp_level, 1);
  EXPECT_EQ(p.current_level, 1);

  ui()->SkipLevel();
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_TRUE(LevelDetailManager::newlevel);
  run(0.3);
  EXPECT_TRUE(shown("/Canvas/FailPanel"));  // still fading out
  run(0.25);
  EXPECT_FALSE(shown("/Canvas/FailPanel"));
}

TEST_F(LevelUi, RetryAndMenusLeaveTheCountersAlone) {
  build();
  h->step();
  ui()->LevelFail();
  ui()->Retry();
  EXPECT_EQ(timeScale(), 1.f);
  // Balls of the run being left still touch before the reload: the new
  // run must not start frozen.
  ui()->LevelFail();
  EXPECT_EQ(timeScale(), 1.f);
  LevelRun::current().begin();  // the reloaded scene's run
  ui()->LevelFail();
  ui()->MainMenu();  // leaves time scale 0 to the next scene
  EXPECT_EQ(timeScale(), 0.f);
  ui()->Levels();
  Player p = saved();
  EXPECT_EQ(p.temp_level, 1);
  EXPECT_EQ(p.current_level, 1);
  h->step();  // the scene names are not in this test's list: logged, ignored
}

TEST_F(LevelUi, ResultPanelsAreFoundByName) {
  SceneOptions o;
  o.resultPanelRefs = false;
  build(o);
  h->step();
  // The lookup sees active objects only: a panel kept active (and clear)
  // in the scene is found.
  at("/Canvas/FailPanel")->setActive(true);
  ui()->LevelFail();
  run(0.6);
  EXPECT_EQ(alpha("/Canvas/FailPanel"), 1.f);
  EXPECT_EQ(uiField("fail_panel"), "/Canvas/FailPanel");
}

TEST_F(LevelUi, MissingResultPanelsAreSkippedWithOneLine) {
  SceneOptions o;
  o.resultPanelRefs = false;
  o.resultPanelNames = false;
  build(o);
  h->step();
  size_t before = eng::Log::size();
  ui()->LevelFail();
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_EQ(eng::Log::since(before).size(), 1u);
  eng::Time::setTimeScale(1.f);
  LevelRun::current().begin();  // a run is decided once: the win is the next one's
  ui()->LevelComplete();
  run(1.1);
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_EQ(logCount("CompletePanel"), 1u);
  EXPECT_EQ(logCount("FailPanel"), 1u);
  EXPECT_EQ(text("/Canvas/WinFrame/Frame/slider_text"), "00/05");  // the other steps still run
  EXPECT_FALSE(shown("/Canvas/WinFrame"));
}

}  // namespace
}  // namespace level_ui_test
