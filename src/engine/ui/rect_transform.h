// Rectangle layout of a UI object, relative to its parent's rectangle:
// anchors are fractions of the parent rectangle, the pivot a fraction of
// this one; sizeDelta is what the size adds to the anchors' span, and
// anchoredPosition places the pivot relative to the anchors' reference point.
// The object's localScale scales the rectangle (and its children) about the
// pivot. Units are canvas units (the canvas is 1080 wide). The object's
// localPosition and rotation are not used by the UI.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// Where a UI object lies: its rectangle in its own units relative to its
// pivot (min, max), and how those units map to screen pixels
// (screen = origin + scale * local).
struct UiFrame {
  Vec2 origin;
  float scale = 1;
  Vec2 min, max;

  Vec2 toScreen(Vec2 local) const { return origin + local * scale; }
  // Screen rectangle (pixels of the viewport, origin bottom-left, y up).
  Vec2 screenMin() const;
  Vec2 screenMax() const;
  Bounds screenBounds() const;
};

class RectTransform : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.f, 100.f};
  Vec2 anchoredPosition;
  // Added to anchoredPosition by animation clips; not content.
  Vec2 animOffset;

  // Size of the rectangle inside a parent of the given size.
  Vec2 sizeIn(Vec2 parentSize) const;
  // The rectangle's frame, through every parent up to the canvas. Objects
  // outside any canvas get a frame in canvas space of a full-screen canvas.
  UiFrame frame() const;
};

// Frame of `child` placed in the frame of its parent. An object without a
// RectTransform covers its parent's rectangle (scaled by its localScale).
UiFrame childFrame(const UiFrame& parent, const GameObject& child);
// Frame of a canvas root covering the whole viewport.
UiFrame canvasFrame();
// Frame of any object under a canvas (walks up to the nearest canvas).
UiFrame frameOf(const GameObject& o);

}  // namespace eng
