#include "engine/physics/physics_module.h"

namespace eng {

PhysicsModule::PhysicsModule(Engine& engine) : physics_(engine.world) {
  // The newest engine is the current one; its physics goes with it.
  Physics2D::setCurrent(&physics_);
}

}  // namespace eng
