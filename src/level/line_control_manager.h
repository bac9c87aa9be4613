// The ball turn sequencer: enables the drawer of the ball whose turn it is,
// moves the turn on when a path is accepted, and after the last one sets
// every ball driving at once.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/sequence.h"

class LineControlManager : public eng::Component {
 public:
  static eng::Ref<LineControlManager> Instance;
  std::vector<eng::Ref<eng::GameObject>> cars;
  int current_car = 0;

  eng::Sequence load();
  void NewLine();
  void EnableAllLines();
  void DisableAllLines();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void SetupCarsLine();
  void findCars();
};
