#include "engine/physics/physics_module.h"

namespace eng {

PhysicsModule::PhysicsModule(Engine& engine) : physics_(engine.world) {}

}  // namespace eng
