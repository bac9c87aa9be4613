// The path drawer on each ball: a stroke that begins on the ball lays path
// dots over the ground; lifting the finger over the spot of the ball's
// colour accepts the stroke as the ball's path and hands the turn on. A wall
// stops a stroke: no dot near it, none after it, and the stroke is not
// accepted; a mark flashes where it stopped, so the player sees why. While driving, the ball follows its points at moveSpeed (scaled
// on mud and boost ground); it parks on its spot, collects coins, and fails
// the level when it touches another ball, a wall, a sweeper or a closed gate.
//
// A ball keeps its accepted path until another stroke of its own is
// accepted: touches elsewhere change nothing, and a stroke that is not
// accepted leaves the old path (and, during the drive, the ball drives on
// along it from where the finger held it).
#pragma once
#include <string>
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/core/component.h"
#include "engine/input/input.h"
#include "level/car_color.h"
#include "progress/player.h"

class LineDrawerRay : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Template path_prefab;
  eng::Template stop_prefab;  // flashed where a wall stops a stroke
  eng::Touch touch;
  bool moving = false;
  bool candraw = false;
  float moveSpeed = 6.0f;
  int currentpostion = 0;
  std::vector<eng::Vec2> all_positions;  // the accepted path, the spot's centre last
  std::vector<eng::Vec2> stroke;         // the stroke being drawn (its dots' points)
  CarColor car_color = CarColor::Red;
  Player player;
  std::string car;
  eng::Color mycolor;

  void MoveCar();
  void DestroyPath();
  bool hasPath() const { return !all_positions.empty(); }
  // A finger holds the ball (a stroke that began on it is under way): it
  // stands where it is until the finger lifts.
  bool held() const { return held_; }
  // Handles this frame's touch now, unless the drawer already did: the ball
  // taken up again by its LineEnabler starts its fresh path from the very
  // touch that took it up, whichever of the two runs first in the frame.
  void handleTouchOfThisFrame();

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(eng::GameObject& other) override;
  void onContactBegin(eng::GameObject& other) override;
  // Whether touching an object of this tag fails the level.
  static bool failsOnContact(const std::string& tag);

 private:
  void handleTouch();
  void strokeThrough(eng::Vec2 screen);
  void layDot(eng::Vec2 p);
  // A wall stopped the stroke near `at`: no more dots, and the mark there.
  void stopAt(eng::Vec2 at);
  void acceptStroke(eng::GameObject& spot);
  // Takes the stroke's dots away; the accepted path stays.
  void dropStroke();
  void drive();
  // The run this ball was cloned for (LevelRun::id): events of a ball of
  // an earlier run, or of a run already decided, change nothing.
  bool inPlayingRun() const;
  int run_ = 0;
  long long touchFrame_ = -1;  // the frame whose touch was handled last
  bool held_ = false;
  bool blocked_ = false;  // this stroke met a wall
  std::vector<eng::Ref<eng::GameObject>> strokeDots_;
  eng::Ref<eng::GameObject> stopMark_;  // the latest stop mark, if still there
};
