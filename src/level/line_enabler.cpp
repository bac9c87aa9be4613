#include "level/line_enabler.h"

#include "engine/content/type_builder.h"
#include "engine/input/touch_codec.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/ray_under_finger.h"

void LineEnabler::update() {
  if (eng::Input::touchCount() <= 0) return;
  touch = eng::Input::getTouch(0);
  if (touch.phase != eng::TouchPhase::Began) return;
  if (LineControlManager* seq = LineControlManager::Instance.get(); seq && seq->loading()) return;
  auto hit = rayUnderFinger(touch.position);
  if (hit && hit->object.get() == gameObject())
    if (auto* d = gameObject()->getComponent<LineDrawerRay>()) {
      d->setEnabled(true);
      // A drawer enabled now would first run next frame and miss this
      // touch, going on from its old path; it takes the touch here instead.
      d->handleTouchOfThisFrame();
    }
}

void LineEnabler::bind() {
  eng::Registry::global().add<LineEnabler>("LineEnabler").field("touch", &LineEnabler::touch);
}
