// Static helpers for behaviours: find, clone, destroy, keep across loads,
// acting on the current world.
#pragma once
#include <string>
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/core/world.h"

namespace eng {

struct Objects {
  static GameObject* find(const std::string& name) { return World::current()->find(name); }
  static std::vector<GameObject*> findWithTag(const std::string& tag) { return World::current()->findWithTag(tag); }
  static GameObject* findByPath(const std::string& path) { return World::current()->findByPath(path); }
  static void destroy(GameObject* o) { World::current()->destroy(o); }
  static void keepAcrossLoads(GameObject* o) { World::current()->keepAcrossLoads(o); }
  static GameObject* clone(const Template& t, GameObject* parent = nullptr) {
    return instantiate(*World::current(), t, parent);
  }
  static GameObject* cloneAt(const Template& t, Vec3 position, GameObject* parent = nullptr) {
    return instantiateAt(*World::current(), t, position, parent);
  }
};

}  // namespace eng
