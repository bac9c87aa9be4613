#include "engine/input/input.h"
#include "ui_fixture.h"

namespace level_ui_test {
namespace {

TEST_F(LevelUi, TutorialHintsOnlyOnAFreshSave) {
  build();
  h->step();
  EXPECT_EQ(uiField("tutorialOn"), true);
  EXPECT_TRUE(shown("/Canvas/Tutorial"));
  EXPECT_TRUE(shown("/Canvas/Tutorial/Hand"));
  ui()->DisbaleTutorial();
  EXPECT_FALSE(at("/Canvas/Tutorial/Hand")->activeSelf());
  ui()->NextTutorial();
  EXPECT_FALSE(shown("/Canvas/Tutorial"));
  EXPECT_TRUE(shown("/Canvas/Tutorial2"));
  ui()->OkTutorial();
  EXPECT_EQ(eng::Prefs::getInt("tutorial"), 1);
  EXPECT_FALSE(shown("/Canvas/Tutorial2"));

  restart();
  h->step();
  EXPECT_EQ(uiField("tutorialOn"), false);
  EXPECT_FALSE(shown("/Canvas/Tutorial"));
}

TEST_F(LevelUi, PauseEndsTheTutorialAndStopsTheGame) {
  build();
  h->step();
  ui()->Pause();
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_EQ(eng::Prefs::getInt("tutorial"), 1);
  EXPECT_FALSE(shown("/Canvas/Tutorial"));
  run(0.6);
  EXPECT_EQ(alpha("/Canvas/PausePanel"), 1.f);
  ui()->Resume();
  EXPECT_EQ(timeScale(), 1.f);
  run(0.6);
  EXPECT_FALSE(shown("/Canvas/PausePanel"));
}

TEST_F(LevelUi, AStallInTheFrameOfAPauseLeavesTheFailPanelOnTop) {
  build();
  h->step();
  ui()->Pause();
  ui()->LevelFail();  // the stall, counted in the same frame
  run(0.6);
  EXPECT_FALSE(shown("/Canvas/PausePanel"));
  EXPECT_EQ(alpha("/Canvas/FailPanel"), 1.f);
  ui()->Pause();  // the run is decided: no pause over its panel
  run(0.6);
  EXPECT_FALSE(shown("/Canvas/PausePanel"));
  EXPECT_EQ(timeScale(), 0.f);
}

TEST_F(LevelUi, BackKeyOpensAndClosesTheQuitConfirmation) {
  build();
  h->step();
  h->engine->input.pushBackKey();
  h->step();
  EXPECT_TRUE(shown("/Canvas/ExitPanel"));
  EXPECT_EQ(eng::Prefs::getInt("tutorial"), 1);
  run(0.4);
  EXPECT_EQ(timeScale(), 1.f);  // running until the pop-in completes
  run(0.2);
  EXPECT_EQ(timeScale(), 0.f);

  h->engine->input.pushBackKey();
  h->step();
  EXPECT_EQ(timeScale(), 1.f);
  run(0.6);
  EXPECT_FALSE(shown("/Canvas/ExitPanel"));
}

TEST_F(LevelUi, QuitConfirmationOverTheFailPanel) {
  build();
  h->step();
  ui()->LevelFail();
  run(0.6);
  h->engine->input.pushBackKey();
  run(0.6);
  EXPECT_TRUE(shown("/Canvas/ExitPanel"));
  ui()->NoQuit();
  EXPECT_EQ(timeScale(), 1.f);
  run(0.6);
  EXPECT_FALSE(shown("/Canvas/ExitPanel"));
  EXPECT_TRUE(shown("/Canvas/FailPanel"));
  EXPECT_EQ(timeScale(), 1.f);

  EXPECT_FALSE(eng::App::quitRequested());
  ui()->Quit();
  EXPECT_TRUE(eng::App::quitRequested());
}

TEST_F(LevelUi, SoundSettingSetsTheMasterVolume) {
  for (int sound : {1, 0, 7}) {
    eng::Prefs::setInt("sound", sound);
    restart();
    EXPECT_EQ(eng::AudioListener::volume(), sound == 0 ? 1.f : 0.f) << sound;
  }
}

TEST_F(LevelUi, ASecondCopyRemovesItself) {
  build();
  LevelUiManager* first = ui();
  h->build(R"({"name":"more","objects":[{"name":"UI2","components":[{"type":"LevelUiManager"}]}]})");
  EXPECT_EQ(ui(), first);
  // Both copies hold the same quit panel, as two copies of one scene would.
  h->at("/UI2")->getComponent<LevelUiManager>()->exit_panel = first->exit_panel;
  h->engine->input.pushBackKey();
  h->step();
  EXPECT_EQ(h->at("/UI2"), nullptr);
  EXPECT_EQ(ui(), first);
  run(0.6);
  EXPECT_TRUE(shown("/Canvas/ExitPanel"));  // toggled once, by the live one
  EXPECT_EQ(alpha("/Canvas/ExitPanel"), 1.f);
}

}  // namespace
}  // namespace level_ui_test
