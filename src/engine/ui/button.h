// A clickable UI element. A touch that begins over it and ends over it
// clicks it (see UiSystem). Its Image, when it has one, is tinted: normal,
// pressed while held, disabled when not interactable.
#pragma once
#include <functional>

#include "engine/content/binding.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Button : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  bool interactable = true;  // the clickable flag
  EventList onClick;         // content bindings plus run-time listeners
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Adds a run-time listener that lives as long as `owner` (nullptr: as long
  // as the button).
  void addListener(std::function<void()> fn, Component* owner = nullptr);
  // Invokes the click (bindings, then listeners) when interactable.
  void click();
  void Click() { click(); }

  bool pressed() const { return pressed_; }
  void setPressed(bool p) { pressed_ = p; }
  // The tint the button's image is drawn with now.
  Color tint() const;

 private:
  bool pressed_ = false;
};

}  // namespace eng
