#include "level/ray_under_finger.h"

#include "engine/render/camera.h"

std::optional<eng::RayHit> rayUnderFinger(eng::Vec2 screenPosition, bool dropAreas) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return std::nullopt;
  eng::Vec3 w = cam->screenToWorld(eng::Vec3(screenPosition.x, screenPosition.y, 0));
  return eng::Physics2D::rayCast(w.xy(), dropAreas);
}
