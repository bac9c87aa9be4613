// The table of ball skins, indexed by the selected skin (currentPlayer).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "level/theme_images.h"

class BallThemes : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<BallThemes> Instance;
  std::vector<ThemeImages> themes;

  void awake() override;
};
