// Counts the parked spots of the level being played.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class LevelManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  std::vector<eng::Ref<eng::GameObject>> parkspots;
  int parkedspots = 0;

  // True when every spot is parked; a level without spots is never won.
  bool CheckLevel();
  void start() override;

 private:
  void findSpots();
};
