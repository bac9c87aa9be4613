#include "engine/ui/button.h"

namespace eng {

void Button::addListener(std::function<void()> fn, Component* owner) {
  onClick.addListener(owner ? owner : this, std::move(fn));
}

void Button::click() {
  if (!interactable) return;
  onClick.invoke();
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace eng
