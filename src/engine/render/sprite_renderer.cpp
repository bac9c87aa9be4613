#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/content/type_builder.h"
#include "engine/core/object.h"

namespace eng {

Bounds SpriteRenderer::bounds() const {
  const GameObject* o = gameObject();
  Bounds b;
  if (!o) return b;
  b.center = o->position().xy();
  if (!sprite) return b;
  Vec2 half = drawSize() * (0.5f * std::fabs(o->worldScale()));
  float rad = o->worldRotation() * 3.14159265358979f / 180.f;
  float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  b.extents = {half.x * c + half.y * s, half.x * s + half.y * c};
  return b;
}

int drawOrderOf(const GameObject& o) {
  const SpriteRenderer* r = o.getComponent<SpriteRenderer>();
  return r ? r->sortingOrder : 0;
}

}  // namespace eng

namespace eng {
Vec2 SpriteRenderer::drawSize() const {
  if (size.x > 0.f && size.y > 0.f) return size;
  return sprite ? sprite->worldSize() : Vec2{};
}

void SpriteRenderer::bind() {
  Registry::global()
      .add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("size", &SpriteRenderer::size)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace eng
