// Binds a button's click to a call with a fixed argument. The argument is
// copied when the listener is added, so listeners added in a loop each keep
// their own value. With an owner, the listener is skipped once the owner
// is destroyed.
#pragma once
#include <functional>

#include "engine/ui/button.h"

class ButtonExtension {
 public:
  template <class T>
  static void AddEventListener(eng::Button* button, T param, std::function<void(T)> OnClick,
                               eng::Component* owner = nullptr) {
    if (!button || !OnClick) return;
    button->addListener([param, OnClick = std::move(OnClick)] { OnClick(param); }, owner);
  }
};
