// A row of star images shown lit or dim: the win panel's three stars (the
// run's own), and the small row under each level button (the level's best).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "level_ui/run_stars.h"

class StarRow : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry

  std::vector<eng::Ref<eng::Image>> stars;  // in order: win, no hint, every coin
  eng::Color lit{1.f, 0.784f, 0.239f, 1.f};
  eng::Color dim{0.42f, 0.45f, 0.53f, 0.55f};

  // The first `count` stars lit, the others dim.
  void ShowCount(int count);
  // Each star lit as the run earned it.
  void ShowRun(const RunStars& run);
  // Read by tools and tests: how many are lit now.
  int shown = 0;

 private:
  void light(size_t k, bool on);
};
