// Marks two balls that touched, or a ball and a wall, a sweeper or a gate:
// a ring drawn above them at the point where they met, left on the board under the fail panel so the player sees what
// went wrong. One mark per pair (the older ball places it); a touch after
// the level was won marks nothing, since it changes nothing.
#pragma once
#include "engine/content/blueprint.h"
#include "engine/core/component.h"

class ContactMark : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Template mark_prefab;

  void awake() override;
  void onContactBegin(eng::GameObject& other) override;

 private:
  int run_ = 0;  // the run this ball was cloned for
};
