#include "app/register.h"

#include "demo/demo_components.h"
#include "engine/audio/audio_system.h"

namespace tintrail {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::registerAudioComponents();
  demo::registerDemoComponents();
}

}  // namespace tintrail
