#include "level/line_enabler.h"

#include "level/line_drawer_ray.h"
#include "level/ray_under_finger.h"

void LineEnabler::update() {
  if (eng::Input::touchCount() <= 0) return;
  touch = eng::Input::getTouch(0);
  if (touch.phase != eng::TouchPhase::Began) return;
  auto hit = rayUnderFinger(touch.position);
  if (hit && hit->object.get() == gameObject())
    if (auto* d = gameObject()->getComponent<LineDrawerRay>()) d->setEnabled(true);
}
