// The path drawer on each ball: a stroke that begins on the ball lays path
// dots over the ground; lifting the finger over the spot of the ball's
// colour accepts the path and hands the turn on. While driving, the ball
// follows its points at moveSpeed; it parks on its spot, collects coins,
// and fails the level when it touches another ball.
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
  eng::Touch touch;
  bool moving = false;
  bool candraw = false;
  float moveSpeed = 6.0f;
  int currentpostion = 0;
  std::vector<eng::Vec2> all_positions;
  CarColor car_color = CarColor::Red;
  Player player;
  std::string car;
  eng::Color mycolor;

  void MoveCar();
  void DestroyPath();
  // Handles this frame's touch now, unless the drawer already did: the ball
  // taken up again by its LineEnabler starts its fresh path from the very
  // touch that took it up, whichever of the two runs first in the frame.
  void handleTouchOfThisFrame();

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(eng::GameObject& other) override;
  void onContactBegin(eng::GameObject& other) override;

 private:
  void handleTouch();
  void drive();
  // The run this ball was cloned for (LevelRun::id): events of a ball of
  // an earlier run, or of a run already decided, change nothing.
  bool inPlayingRun() const;
  int run_ = 0;
  long long touchFrame_ = -1;  // the frame whose touch was handled last
};
