// Drawing a path with real touches: where dots are laid, which releases
// accept a path, and how the ball drives along it.
#include "level_fixture.h"

#include "engine/core/color.h"

using namespace eng;
using namespace level_test;

namespace {

struct PathDrawer : LevelScene {
  void SetUp() override {
    build({level("L", {ball("Red", 0, -5), spot("Red", 0, 4), ball("Blue", 3, -5), spot("Blue", 3, 4),
                       coin("Coin", -3, 0)})});
    h.step(31);  // the turn sequencer's 0.5 s wait
    ASSERT_TRUE(drawer("Ball Red")->enabled());
    ASSERT_FALSE(drawer("Ball Blue")->enabled());
  }
  size_t dots(const std::string& ball) {
    size_t n = 0;
    for (size_t i = 0; i < obj(ball)->childCount(); ++i) n += !obj(ball)->child(i)->isPendingDestroy();
    return n;
  }
};

TEST_F(PathDrawer, DotsAreLaidMoreThanPointSixApartOverTheGroundOnly) {
  // At 540 x 960 with orthographic size 9.6 a world unit is 50 pixels and
  // screen y 480 is world y 0, so these pixel rows give exact world values.
  auto px = [&](TouchPhase p, float x, float y) {
    h.engine->input.pushTouch(p, {x, y});
    h.step();
  };
  touch(TouchPhase::Began, {0, -5});
  px(TouchPhase::Moved, 270, 480);        // first move: always a dot (world y 0)
  px(TouchPhase::Moved, 270, 510);        // exactly 0.6 from the last: none
  px(TouchPhase::Moved, 270, 510.5f);     // just over 0.6: a dot
  touch(TouchPhase::Moved, {3, -5});      // over the other ball: none
  touch(TouchPhase::Moved, {-3, 0});      // over a coin: none
  auto& path = drawer("Ball Red")->stroke;
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0], (Vec2{0, 0}));
  EXPECT_NEAR(path[1].y, 0.61f, 1e-4);
  EXPECT_EQ(dots("Ball Red"), 2u);
  // The dots wear the ball's colour from the game's palette and sit where the finger was.
  auto* dot = obj("Ball Red")->child(0);
  std::string red = h.engine->content.readJson("colors.json")["Red"].get<std::string>();
  EXPECT_EQ(dot->getComponent<SpriteRenderer>()->color, *parseHtmlColor(red));
  EXPECT_EQ(dot->position(), Vec3(0, 0, 0));
}

TEST_F(PathDrawer, MovesOfOneSlowFrameLayTheSameDotsAsMovesOfManyFrames) {
  // The same stroke twice: once a point a frame, once all its points in
  // one frame (a fast finger on a slow frame: one Moved with a path).
  std::vector<Vec2> pts = {{0, -4.2f}, {0.8f, -3.5f}, {0.1f, -2.7f}, {-0.7f, -2}, {0, -1.2f}};
  drag({0, -5}, pts);
  std::vector<Vec2> oneByOne = drawer("Ball Red")->stroke;
  ASSERT_EQ(oneByOne.size(), pts.size());
  touch(TouchPhase::Began, {0, -5});
  std::vector<Vec2> earlier;
  for (size_t i = 0; i + 1 < pts.size(); ++i) earlier.push_back(toScreen(pts[i]));
  h.engine->input.pushTouch(TouchPhase::Moved, toScreen(pts.back()), earlier);
  h.step();
  EXPECT_EQ(drawer("Ball Red")->stroke, oneByOne);
  EXPECT_EQ(dots("Ball Red"), pts.size());
}

TEST_F(PathDrawer, AStrokeThatBeginsOffTheBallLaysNothingEvenOverTheBall) {
  drag({-2, -6}, {{-1, -5}, {0, -5}, {0, -3}, {0, -1}});
  EXPECT_TRUE(drawer("Ball Red")->all_positions.empty());
  EXPECT_FALSE(drawer("Ball Red")->candraw);
}

TEST_F(PathDrawer, ReleasesOtherThanOnTheOwnSpotRejectThePath) {
  struct Case {
    const char* name;
    Vec2 release;
    bool dotsKept;
  };
  const Case cases[] = {
      {"over the ground", {-1, 2}, false},
      {"over a spot of another colour", {3, 4}, false},
      {"over another ball", {3, -5}, false},
      {"outside everything", {0, 9}, true},  // above the ground: the ray finds nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.step(2);  // let earlier dots go
    touch(TouchPhase::Began, {0, -5});
    touch(TouchPhase::Moved, {0, -3});
    touch(TouchPhase::Moved, {-1, -1});
    touch(TouchPhase::Ended, c.release);
    h.step();
    EXPECT_EQ(dots("Ball Red") > 0, c.dotsKept);
    EXPECT_EQ(drawer("Ball Red")->stroke.size(), 2u);  // the stroke keeps its points
    EXPECT_FALSE(drawer("Ball Red")->hasPath());        // and is no path
    EXPECT_EQ(LineControlManager::Instance->current_car, 0);   // the turn stays
  }
}

TEST_F(PathDrawer, AcceptedPathEndsOnTheSpotCentreAndPassesTheTurn) {
  drag({0, -5}, line({0, -5}, {0, 4}));
  auto& path = drawer("Ball Red")->all_positions;
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), (Vec2{0, 4}));
  EXPECT_EQ(LineControlManager::Instance->current_car, 1);
  EXPECT_FALSE(drawer("Ball Red")->enabled());
  EXPECT_TRUE(drawer("Ball Blue")->enabled());
  EXPECT_EQ(logCount("!#!@#@!#"), 1u);
  // The first hint step of the tutorial is asked for while it is not done.
  EXPECT_EQ(Prefs::getInt("tutorial"), 0);
}

TEST_F(PathDrawer, ALiftAnywhereOnTheDrawnSpotIsOverTheSpot) {
  struct Case {
    Vec2 release;
    bool accepted;
  };
  // The red spot is at (0, 4); its sprite is 1.6 wide.
  const Case cases[] = {{{0.3f, 4}, true}, {{-0.5f, 4}, true}, {{0, 3.3f}, true}, {{0.55f, 4.55f}, true},
                        {{0, 3.05f}, false}, {{0.9f, 4}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.release.x) + "," + std::to_string(c.release.y));
    int before = LineControlManager::Instance->current_car;
    drag({0, -5}, line({0, -5}, c.release));
    EXPECT_EQ(LineControlManager::Instance->current_car, before + (c.accepted ? 1 : 0));
    if (c.accepted) {
      EXPECT_EQ(drawer("Ball Red")->all_positions.back(), (Vec2{0, 4}));
      LineControlManager::Instance->current_car = 0;  // Red's turn again for the next case
      drawer("Ball Red")->setEnabled(true);
    }
  }
  // Dots still go down over the ground up to the spot's small collider.
  drag({0, -5}, line({0, -5}, {0, 4}));
  auto& path = drawer("Ball Red")->all_positions;
  ASSERT_GE(path.size(), 2u);
  EXPECT_LT(Vec2::distance(path.rbegin()[1], {0, 4}), 0.6f);
}

TEST_F(PathDrawer, OnlyAStrokeThatBeganOnTheBallIsAcceptedNeverATapOrAStrokeFromElsewhere) {
  struct Case {
    const char* name;
    Vec2 from;
    std::vector<Vec2> moves;
  };
  const Case cases[] = {
      {"a bare tap on the own spot", {0, 4}, {}},
      {"a tap at the spot's edge", {0.5f, 4.3f}, {}},
      {"a stroke from the ground to the spot", {-1, -1}, line({-1, -1}, {0, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.moves.empty()) {
      touch(TouchPhase::Began, c.from);
      touch(TouchPhase::Ended, c.from);
    } else {
      drag(c.from, c.moves);
    }
    EXPECT_FALSE(drawer("Ball Red")->hasPath());
    EXPECT_EQ(LineControlManager::Instance->current_car, 0);
    EXPECT_FALSE(drawer("Ball Red")->moving);
  }
  // The ball can still be drawn and the turn moves on.
  drag({0, -5}, line({0, -5}, {0, 4}));
  EXPECT_EQ(LineControlManager::Instance->current_car, 1);
}

struct SpotColour : LevelScene {};

TEST_F(SpotColour, ABallCrossingASpotOfAnotherColourLeavesItEmptyAndDoesNotWin) {
  // Red drives straight across Blue's spot to its own; Blue takes a long
  // way round to its spot and gets there well after Red has passed.
  build({level("L", {ball("Red", 0, -5), spot("Red", 0, 4), ball("Blue", 3, -5), spot("Blue", 0, 0)})});
  h.step(31);
  drag({0, -5}, line({0, -5}, {0, 4}));
  std::vector<Vec2> around = line({3, -5}, {3, 3});
  for (Vec2 p : line({3, 3}, {0.3f, 0.3f})) around.push_back(p);
  drag({3, -5}, around);
  ASSERT_TRUE(drawer("Ball Blue")->moving);
  auto* blueSpot = obj("Spot Blue")->getComponent<ParkSpot>();
  bool crossed = false;
  for (int i = 0; i < 100 && !crossed; ++i) {
    h.step();
    crossed = obj("Ball Red")->position().y > 0.5f;
  }
  ASSERT_TRUE(crossed);
  EXPECT_FALSE(blueSpot->isParked);  // Red went over it: it stays empty
  h.step(45);
  EXPECT_TRUE(obj("Spot Red")->getComponent<ParkSpot>()->isParked);
  EXPECT_FALSE(blueSpot->isParked);
  auto* goal = eng::Objects::find("LevelManager")->getComponent<LevelManager>();
  EXPECT_FALSE(goal->CheckLevel());  // one spot full is no win
  h.step(200);
  EXPECT_TRUE(blueSpot->isParked);  // Blue fills its own
  EXPECT_TRUE(goal->CheckLevel());
}

TEST_F(PathDrawer, BallsDriveAtSixUnitsPerSecondAndStandStillAtTimeScaleZero) {
  drag({0, -5}, line({0, -5}, {0, 4}));
  drag({3, -5}, line({3, -5}, {3, 4}));
  // Both paths accepted: every ball drives, the dots are gone.
  EXPECT_TRUE(drawer("Ball Red")->moving);
  EXPECT_TRUE(drawer("Ball Blue")->moving);
  h.step();
  EXPECT_EQ(dots("Ball Red"), 0u);
  Vec3 before = obj("Ball Red")->position();
  h.step(4);  // 0.1 per frame (the first path point is 0.65 away)
  EXPECT_NEAR(obj("Ball Red")->position().y - before.y, 0.4f, 1e-4);
  Time::setTimeScale(0.f);
  before = obj("Ball Red")->position();
  h.step(30);
  EXPECT_EQ(obj("Ball Red")->position(), before);
  Time::setTimeScale(1.f);
  h.step(120);
  // Landed exactly on the spot centre, the drive ended, both spots parked.
  EXPECT_EQ(obj("Ball Red")->position(), Vec3(0, 4, 0));
  EXPECT_FALSE(drawer("Ball Red")->moving);
  EXPECT_EQ(drawer("Ball Red")->currentpostion, 0);
  EXPECT_TRUE(obj("Spot Red")->getComponent<ParkSpot>()->isParked);
  EXPECT_TRUE(obj("Spot Blue")->getComponent<ParkSpot>()->isParked);
}

TEST_F(PathDrawer, TheDriveEndsOneFrameAfterLandingOnTheLastPoint) {
  // Drive straight up 1.2 units: 12 frames of 0.1, then one more to stop.
  drag({0, -5}, {{0, -3.8f}});  // release over the ground: rejected
  auto* d = drawer("Ball Red");
  d->all_positions = {{0, -3.8f}};
  d->setEnabled(true);
  d->moving = true;
  h.step(12);
  EXPECT_NEAR(obj("Ball Red")->position().y, -3.8f, 1e-5);
  EXPECT_TRUE(d->moving);
  h.step();
  EXPECT_FALSE(d->moving);
}

TEST_F(PathDrawer, BallsThatTouchFailTheLevelAndCoinsPayOnce) {
  // Red drives straight up over a coin; Blue cuts across into Red's way.
  auto* coin = eng::instantiateAt(h.engine->world, h.engine->content.templateFile("prefabs/coin.json",
      ParseCtx(&h.engine->content, "t", "", nullptr)), Vec3(0, -1, 0), levelRoot());
  drag({0, -5}, line({0, -5}, {0, 4}));
  drag({3, -5}, {{2.5f, -4}, {0, 2}, {2, 3}, {3, 4}});
  bool failed = false;
  Vec2 met;
  for (int i = 0; i < 200; ++i) {
    h.step();
    if (!failed && SFXManager::Instance->as_gameover->isPlaying())
      met = (obj("Ball Red")->position().xy() + obj("Ball Blue")->position().xy()) * 0.5f;
    failed |= SFXManager::Instance->as_gameover->isPlaying();
  }
  // The coin was collected once and credited to the save file at once.
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(saved().coins, 1);
  EXPECT_EQ(ScoreManager::Instance->coins, 1);
  // The balls met: the fail sound played, and one ring marks where.
  EXPECT_TRUE(failed);
  std::vector<eng::GameObject*> marks;
  for (size_t i = 0; i < levelRoot()->childCount(); ++i)
    if (levelRoot()->child(i)->name == "Contact") marks.push_back(levelRoot()->child(i));
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_LT(Vec2::distance(marks[0]->position().xy(), met), 0.3f);
}

}  // namespace
