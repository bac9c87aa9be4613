// Draws a sprite at its object's position, rotation and scale.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  SpriteRef sprite;
  Color color;
  int sortingOrder = 0;
  // Drawn size in world units before the object's scale; (0, 0) draws the
  // sprite at its own size. Lets one sprite cover a ground of any shape.
  Vec2 size;

  Vec2 drawSize() const;

  // World-space box around the drawn sprite (sprite size x world scale,
  // centred on the object; the box of the rotated rectangle when the object
  // is turned). Zero size without a sprite.
  Bounds bounds() const;
};

// Draw order used to pick the topmost of overlapping objects: the object's
// sprite sorting order, 0 without a sprite renderer.
int drawOrderOf(const GameObject& o);

}  // namespace eng
