#include "app/register.h"

#include "demo/demo_components.h"

namespace tintrail {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  demo::registerDemoComponents();
}

}  // namespace tintrail
