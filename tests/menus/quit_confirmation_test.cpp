// The back key and the quit confirmation, the same in every scene that has
// one (the level scene's included): the pop-in stops game time when it completes; the back key or the
// stay button while it is open (or still opening) restores game time at
// once and closes it, and the opening's stop of game time is dropped.
#include "menu_fixture.h"

namespace menu_test {
namespace {

struct QuitCase {
  const char* scene;
  const char* openLog;    // written when the back key opens the panel ("" none)
  const char* pressLog;   // written on every press ("" none)
  const char* yes = "/Canvas/ExitPanel/Frame/Yes";
  const char* no = "/Canvas/ExitPanel/Frame/No";
};

class QuitConfirmation : public MenuScene, public ::testing::WithParamInterface<QuitCase> {
 protected:
  void SetUp() override {
    load(GetParam().scene);
    run(8.f);  // past every slide-in and the level selection's loading cover
    eng::Log::clear();
  }
  bool panelShown() const { return shown("/Canvas/ExitPanel"); }
  size_t logs(const char* line) const { return *line ? logCount(line) : 0; }
};

TEST_P(QuitConfirmation, OpensThenStopsTimeAndTheBackKeyClosesIt) {
  back();
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  run(0.55f);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  back();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);  // at once
  EXPECT_TRUE(panelShown());
  run(0.55f);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_EQ(logs(GetParam().openLog), *GetParam().openLog ? 1u : 0u);
  EXPECT_EQ(logs(GetParam().pressLog), *GetParam().pressLog ? 2u : 0u);
  EXPECT_EQ(scene(), GetParam().scene);
}

TEST_P(QuitConfirmation, BackKeyDuringThePopInClosesAndTimeKeepsRunning) {
  back();
  run(0.2f);
  back();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  run(1.f);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  // And it opens again as usual.
  back();
  run(0.55f);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
}

TEST_P(QuitConfirmation, StayClosesAndQuitQuitsWithTimeRestored) {
  back();
  run(0.55f);
  press(GetParam().no);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  run(0.55f);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(eng::App::quitRequested());
  back();
  run(0.55f);
  press(GetParam().yes);
  EXPECT_TRUE(eng::App::quitRequested());
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, QuitConfirmation,
                         ::testing::Values(QuitCase{"MAINMENU", "", "PRESSED"},
                                           QuitCase{"LEVEL_SELECTION", "EXIT PANEL", ""},
                                           QuitCase{"SHOP", "", ""},
                                           // The level scene's panel, by the level UI, behaves the same.
                                           QuitCase{"LEVEL_PLAY", "", "", "/Canvas/ExitPanel/Frame/YesButton",
                                                    "/Canvas/ExitPanel/Frame/NoButton"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace menu_test
