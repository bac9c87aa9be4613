// A vertical scrolling list. The content object (the `content` field, else
// the first child) is pinned to the top of this object's rectangle; its
// active children with a RectTransform are stacked from the top down with
// `spacing` between them. Dragging scrolls it; everything under this object
// is clipped to its rectangle.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class ScrollRect : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  Ref<GameObject> content;
  float spacing = 0.f;       // canvas units between items
  float paddingTop = 0.f;
  float paddingBottom = 0.f;

  GameObject* contentObject() const;
  // Places the content and its items; keeps the scroll offset in range.
  // Cheap and idempotent: drawing and touch handling call it every frame.
  void layout();
  // Scroll offset in canvas units: 0 shows the top, larger values move the
  // content up.
  float scrollOffset() const { return offset_; }
  // Both keep the offset within the range found by the last layout.
  void setScrollOffset(float v);
  void scrollBy(float canvasUnits) { setScrollOffset(offset_ + canvasUnits); }
  float contentHeight() const { return contentHeight_; }

 private:
  float offset_ = 0.f;
  float contentHeight_ = 0.f;
  float maxScroll_ = 0.f;
};

}  // namespace eng
