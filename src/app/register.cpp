#include "app/register.h"

#include "demo/demo_components.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/register_physics.h"

namespace tintrail {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::registerAudioComponents();
  eng::registerPhysicsComponents();
  demo::registerDemoComponents();
}

}  // namespace tintrail
