#include "engine/ui/button.h"

#include "engine/content/type_builder.h"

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

void Button::bind() {
  Registry::global()
      .add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .op("Click", &Button::Click);
}

}  // namespace eng
