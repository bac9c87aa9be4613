// The splash scene's loading bar: a timer that fills over 5 s of game time
// and then asks for the main menu.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/image.h"

class GameLoader : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Ref<eng::Image> fillbar;

  static constexpr float kFillSeconds = 5.f;

  void start() override {}
  void update() override;

 private:
  static constexpr double kSlackSeconds = 1e-6;
  bool counting_ = false;
  double elapsed_ = 0.0;  // game seconds of filling, from the placed fill
};
