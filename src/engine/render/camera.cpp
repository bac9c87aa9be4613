#include "engine/render/camera.h"

#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace eng {

Camera* Camera::main() {
  World* w = World::current();
  if (!w) return nullptr;
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (Camera* c : w->componentsOf<Camera>()) {
    if (!c->isActiveAndEnabled() || c->gameObject()->getComponent<Camera>() != c) continue;
    if (c->gameObject()->tag == "MainCamera") {
      tagged = c;
      break;
    }
    if (!first) first = c;
  }
  return tagged ? tagged : first;
}

float Camera::pixelsPerUnit() const {
  // A zero or negative size would flip or collapse the view; keep it tiny
  // but positive so conversions stay finite.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(Screen::height()) / (2.f * size);
}

Vec3 Camera::screenToWorld(Vec3 s) const {
  Vec3 cam = gameObject() ? gameObject()->position() : Vec3{};
  float k = 1.f / pixelsPerUnit();
  return {cam.x + (s.x - Screen::width() * 0.5f) * k, cam.y + (s.y - Screen::height() * 0.5f) * k, cam.z + s.z};
}

Vec3 Camera::worldToScreen(Vec3 p) const {
  Vec3 cam = gameObject() ? gameObject()->position() : Vec3{};
  float k = pixelsPerUnit();
  return {(p.x - cam.x) * k + Screen::width() * 0.5f, (p.y - cam.y) * k + Screen::height() * 0.5f, p.z - cam.z};
}

int Camera::scaledPixelWidth() const { return Screen::width(); }
int Camera::scaledPixelHeight() const { return Screen::height(); }

void Camera::bind() {
  Registry::global()
      .add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace eng
