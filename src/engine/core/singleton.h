// The singleton rule of components reached through a static instance: when
// a component is created and its class's instance refers to a live object
// (one whose object was destroyed counts as absent), the newcomer destroys
// its own object; otherwise it becomes the instance.
//
//   void BallThemes::awake() { eng::claimSingleton(Instance, this); }
//
// Returns true when `self` is the instance. What a losing copy does next
// (nothing, or the rest of its creation steps) is up to the caller.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace eng {

template <class T>
bool claimSingleton(Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    World::current()->destroy(self->gameObject());
    return false;
  }
  instance = Ref<T>(self);
  return true;
}

}  // namespace eng
