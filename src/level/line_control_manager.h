// The ball turn sequencer: enables the drawer of the ball whose turn it is,
// moves the turn on when a path is accepted, and after the last one sets
// every ball driving at once. Once they drive, a level that stands still
// (no ball driving, no finger down, a spot still empty) fails.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/sequence.h"
#include "level/stall_watch.h"

class LineDrawerRay;

class LineControlManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<LineControlManager> Instance;
  std::vector<eng::Ref<eng::GameObject>> cars;
  int current_car = 0;

  eng::Sequence load();
  void NewLine();
  void EnableAllLines();
  void DisableAllLines();
  // A ball's stroke was accepted as its path. Before the drive the turn
  // moves on past every ball that has a path, and the drive starts once
  // all have one: a ball drawn again, or ahead of its turn, leaves the turn
  // where it is. During the drive the ball drives its new path at once.
  void PathAccepted(LineDrawerRay& drawer);
  bool driving() const { return driving_; }
  // In the 0.5 s wait of `load`: no turn has been handed out yet, so no
  // ball can be drawn or taken up.
  bool loading() const { return loads_ > 0; }

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void SetupCarsLine();
  void findCars();
  bool anyBallDriving() const;

  int loads_ = 0;          // runs of `load` still waiting
  bool driving_ = false;  // EnableAllLines has set the balls driving in this level
  StallWatch stall_;
};
