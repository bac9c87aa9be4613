// Touches on the UI, run right after input is read each frame. A touch that
// begins over an interactable button (or a scroll view) of a visible canvas
// is captured: game input reads no touch until it ends. Releasing it over
// the same button clicks the button; dragging it over a scroll view scrolls
// the view (and cancels the press). Other touches go to the world untouched.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Button;
class GameObject;
class Input;
class ScrollRect;
class World;

struct UiHit {
  GameObject* object = nullptr;  // topmost raycast target under the point
  Button* button = nullptr;      // the button that handles it (may be disabled)
  ScrollRect* scroll = nullptr;  // the scroll view around it
};

// What the UI has under a screen point (viewport pixels, y up).
UiHit uiHitTest(const World& world, Vec2 screenPx);

class UiSystem {
 public:
  void step(const World& world, Input& input);
  bool dragging() const { return dragging_; }
  // Every click this system has delivered, counted, with the path of the
  // last button clicked (taken before the click runs, which may destroy
  // it): a caller can tell whether a touch of its own clicked what it aimed at.
  std::uint64_t clicks() const { return clicks_; }
  const std::string& lastClicked() const { return lastClicked_; }

 private:
  void release();
  Ref<Button> pressed_;
  Ref<ScrollRect> scroll_;
  Vec2 start_;
  bool tracking_ = false;
  bool dragging_ = false;
  std::uint64_t clicks_ = 0;
  std::string lastClicked_;
};

}  // namespace eng
