#include "app/modules.h"

#include "engine/audio/audio_system.h"
#include "engine/physics/physics_module.h"

namespace tintrail {

void installModules(eng::Engine& engine) {
  engine.addModule(std::make_unique<eng::AudioSystem>());
  engine.addModule(std::make_unique<eng::PhysicsModule>(engine));
}

}  // namespace tintrail
