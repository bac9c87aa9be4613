#include "app/modules.h"

#include "engine/audio/audio_system.h"

namespace tintrail {

void installModules(eng::Engine& engine) {
  engine.addModule(std::make_unique<eng::AudioSystem>());
}

}  // namespace tintrail
