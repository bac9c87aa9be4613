// Turns among the balls, the level loader (entry, restart in place, level
// number out of range), camera fit, the coin counter and the sound manager.
#include "level_fixture.h"

using namespace eng;
using namespace level_test;

namespace {

const std::string kThree = level("Three", {ball("Red", -3, -5), spot("Red", -3, 4), ball("Blue", 0, -5),
                                           spot("Blue", 0, 4), ball("White", 3, -5), spot("White", 3, 4)});
const std::string kOne = level("One", {ball("Red", 0, -5), spot("Red", 0, 4)});

struct Turns : LevelScene {};

TEST_F(Turns, ThreeBallsTakeTurnsThenAllDriveAtOnce) {
  build({kThree});
  h.step(31);
  EXPECT_EQ(logCount("ASDASD"), 6u);  // two set-ups at entry, one line per ball each
  drag({-3, -5}, line({-3, -5}, {-3, 4}));
  EXPECT_TRUE(drawer("Ball Blue")->enabled());
  EXPECT_FALSE(drawer("Ball Red")->enabled());
  drag({0, -5}, line({0, -5}, {0, 4}));
  EXPECT_EQ(logCount("!#!@#@!#"), 2u);
  EXPECT_TRUE(drawer("Ball White")->enabled());
  // The turn mark: a ring in the ball's colour, pulsing.
  auto* mark = obj("Ball White")->getComponent<ParticleSystem>();
  EXPECT_TRUE(mark->isPlaying());
  EXPECT_EQ(mark->startColor.r, drawer("Ball White")->mycolor.r);
  EXPECT_EQ(obj("Ball Blue")->getComponent<ParticleSystem>()->particles().size(), 0u);  // gone with the turn
  drag({3, -5}, line({3, -5}, {3, 4}));
  for (auto* name : {"Ball Red", "Ball Blue", "Ball White"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(drawer(name)->enabled());
    EXPECT_TRUE(drawer(name)->moving);
    EXPECT_FALSE(obj(name)->getComponent<ParticleSystem>()->isPlaying());
  }
  h.step(120);
  EXPECT_EQ(h.comp<LevelManager>("/LevelManager")->parkedspots, 3);
}

TEST_F(Turns, ABallDrawnAgainOrAheadOfItsTurnLeavesTheTurnWhereItIs) {
  build({kThree});
  h.step(31);
  drag({-3, -5}, line({-3, -5}, {-3, 4}));  // Red done, Blue's turn
  drag({-3, -5}, line({-3, -5}, {-3, 4}));  // Red again: enabled by its LineEnabler
  EXPECT_EQ(LineControlManager::Instance->current_car, 1);  // still Blue's turn
  EXPECT_TRUE(drawer("Ball Blue")->enabled());
  EXPECT_FALSE(drawer("Ball Red")->moving);                  // nobody drives alone
  // White drawn ahead of its turn: still Blue's; Blue's path then starts the drive.
  drag({3, -5}, line({3, -5}, {3, 4}));
  EXPECT_EQ(LineControlManager::Instance->current_car, 1);
  EXPECT_FALSE(drawer("Ball White")->moving);
  drag({0, -5}, line({0, -5}, {0, 4}));
  EXPECT_TRUE(drawer("Ball Red")->moving);
  EXPECT_TRUE(drawer("Ball Blue")->moving);
  EXPECT_TRUE(drawer("Ball White")->moving);
  EXPECT_EQ(logCount("!#!@#@!#"), 2u);
}

TEST_F(Turns, TakingUpABallAgainStartsAFreshPathFromThatTouch) {
  build({kThree});
  h.step(31);
  drag({-3, -5}, line({-3, -5}, {-3, 4}));  // Red's path; Blue's turn
  EXPECT_FALSE(drawer("Ball Red")->enabled());
  // Red again, out to the left first: nothing of the first path is kept.
  std::vector<Vec2> again = line({-3, -5}, {-4.5f, -5});
  for (Vec2 p : line({-4.5f, -5}, {-3, 4})) again.push_back(p);
  drag({-3, -5}, again);
  auto& path = drawer("Ball Red")->all_positions;
  ASSERT_FALSE(path.empty());
  EXPECT_LT(path.front().x, -3.5f);
  EXPECT_LT(path.size(), again.size() + 1);
  EXPECT_EQ(path.back(), (Vec2{-3, 4}));
}

TEST_F(Turns, StrokesWhileTheLevelLoadsDoNothing) {
  build({kOne});
  h.step(2);
  EXPECT_FALSE(drawer("Ball Red")->enabled());  // no turn before the sequencer's set-up
  drag({0, -5}, line({0, -5}, {0, 4}));
  EXPECT_TRUE(drawer("Ball Red")->all_positions.empty());
  EXPECT_EQ(obj("Ball Red")->childCount(), 0u);
  h.step(40);
  EXPECT_FALSE(drawer("Ball Red")->moving);
  EXPECT_TRUE(drawer("Ball Red")->enabled());
  EXPECT_EQ(obj("Ball Red")->position(), Vec3(0, -5, 0));
}

TEST(StallWatchTest, TwoQuietSecondsOfGameTime) {
  struct Step {
    float dt;
    bool driving, finger, stalled;
  };
  const Step steps[] = {
      {1.0f, false, false, false}, {0.0f, false, false, false},  // time standing still counts nothing
      {0.5f, true, false, false},                                // a driving ball starts the quiet again
      {1.5f, false, false, false}, {0.4f, false, true, false},   // so does a finger
      {1.9f, false, false, false}, {0.1f, false, false, true},
  };
  StallWatch w;
  for (const Step& s : steps) EXPECT_EQ(w.tick(s.dt, s.driving, s.finger), s.stalled) << s.dt;
  w.reset();
  EXPECT_FALSE(w.tick(1.f, false, false));
}

TEST_F(Turns, OneBallGoesStraightToDriving) {
  build({kOne});
  h.step(31);
  drag({0, -5}, line({0, -5}, {0, 4}));
  EXPECT_TRUE(drawer("Ball Red")->moving);
  EXPECT_EQ(logCount("!#!@#@!#"), 0u);
}

struct Loader : LevelScene {};

TEST_F(Loader, EntryClonesTheSavedLevelAtTheHolderOriginWithoutCountingIt) {
  build({kOne, kThree}, 2);
  EXPECT_EQ(levelRoot()->name, "Three");
  EXPECT_EQ(levelRoot()->localPosition, Vec3(0, 0, 0));
  EXPECT_EQ(saved().levelspassed, 0);
  EXPECT_EQ(saved().rateus, 0);
}

TEST_F(Loader, RestartInPlaceReplacesTheLevelAndCountsIt) {
  build({kOne, kThree});
  h.step(31);
  ScoreManager::Instance->AddCoin();
  Player p = saved();
  p.temp_level = 2;
  SaveSystem::SavePlayer(p);
  LevelDetailManager::newlevel = true;
  LevelDetailManager::newlevel = true;  // twice before the frame: one restart
  Ref<GameObject> old(levelRoot());
  h.step();
  EXPECT_FALSE(old);
  EXPECT_FALSE(LevelDetailManager::newlevel);
  EXPECT_EQ(h.at("/Levels")->childCount(), 1u);
  EXPECT_EQ(levelRoot()->name, "Three");
  EXPECT_EQ(saved().levelspassed, 1);
  EXPECT_EQ(saved().rateus, 1);
  EXPECT_EQ(saved().coins, 1);  // coins stay credited
  EXPECT_EQ(ScoreManager::Instance->coins, 0);
  EXPECT_EQ(Time::timeScale(), 1.f);
  // 0.5 s later the sequencer finds only the new level's balls.
  h.step(31);
  EXPECT_EQ(LineControlManager::Instance->cars.size(), 3u);
  EXPECT_TRUE(drawer("Ball Red")->enabled());
}

TEST_F(Loader, ALevelNumberWithoutATemplateIsClampedAndSaved) {
  for (int bad : {0, -4, 3, 999}) {
    SCOPED_TRACE(bad);
    testing_support::Harness fresh(testing_support::sourceContent(), testing_support::freshDataDir("clamp"));
    h.engine.swap(fresh.engine);
    build({kOne, kThree}, bad);
    int want = bad < 1 ? 1 : 2;
    EXPECT_EQ(h.comp<LevelDetailManager>("/Loader")->temp_level, want);
    EXPECT_EQ(saved().temp_level, want);
    EXPECT_NE(h.at("/Levels")->child(0), nullptr);
  }
}

TEST_F(Loader, CameraFitUsesTheFloatGrouping) {
  Screen::setSize(1080, 1920);
  build({kOne});
  auto* loader = h.comp<LevelDetailManager>("/Loader");
  EXPECT_EQ(loader->width, 1080.f);
  loader->Set_CameraSize();
  float want = 0.5f * 1080.f * 1080.f / 1920.f;
  EXPECT_NEAR(Camera::main()->orthographicSize, want, want * 1e-6f);
  EXPECT_EQ(loader->x_bound, 14.f);
  auto lines = Log::since(0);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"1920", "14", "1080", "1920"}));
}

struct Coins : LevelScene {};

TEST_F(Coins, AwardsAreSavedBeforeTheCountChangesAndDoublingDoubles) {
  build({kOne});
  auto* score = ScoreManager::Instance.get();
  for (int i = 0; i < 5; ++i) score->AddCoin();
  EXPECT_EQ(saved().coins, 5);
  score->Add2xCoin();
  EXPECT_EQ(score->coins, 10);
  EXPECT_EQ(saved().coins, 10);
  score->Add2xCoin();
  EXPECT_EQ(score->coins, 20);
  EXPECT_EQ(saved().coins, 20);
  // Near the limit the balance saturates instead of wrapping.
  Player p = saved();
  p.coins = INT32_MAX - 3;
  SaveSystem::SavePlayer(p);
  score->Add2xCoin();
  EXPECT_EQ(saved().coins, INT32_MAX);
}

struct Sounds : LevelScene {};

TEST_F(Sounds, EachOperationPlaysItsSoundAndCutsTheOthers) {
  build({kOne});
  SFXManager* s = SFXManager::Instance.get();
  auto playing = [&] {
    std::string on;
    for (auto* a : AudioSystem::current()->playing()) on += a->gameObject()->name.substr(3) + " ";  // "as_back" -> "back"
    return on;
  };
  EXPECT_EQ(playing(), "back ");  // the loader starts the music
  s->SoundBackGround();
  h.step(30);
  double into = s->as_back->playedSeconds();
  s->SoundBackGround();  // already playing: left alone
  EXPECT_EQ(s->as_back->playedSeconds(), into);
  s->SoundGiftPanel();
  EXPECT_EQ(playing(), "back gift ");
  s->SoundGameOver();
  EXPECT_EQ(playing(), "gameover ");
  s->SoundClick();
  EXPECT_EQ(playing(), "click ");
  s->SoundBackGround();
  s->Get2xCoins();
  s->SoundComplete();
  EXPECT_EQ(playing(), "click complete ");  // a win does not cut the click
  EXPECT_EQ(Prefs::getInt("sound"), 0);
  EXPECT_TRUE(Prefs::hasKey("sound"));
}

TEST_F(Sounds, TheFirstSoundManagerSurvivesLoadsAndLaterCopiesGo) {
  build({kOne});
  Ref<SFXManager> first = SFXManager::Instance;
  EXPECT_TRUE(first->gameObject()->survivesLoads());
  GameObject* copy = h.engine->world.createObject("Copy");
  copy->addComponent<SFXManager>();
  h.step();
  EXPECT_EQ(h.at("/Copy"), nullptr);
  EXPECT_EQ(SFXManager::Instance.get(), first.get());
}

}  // namespace
