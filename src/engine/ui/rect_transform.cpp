#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace eng {

Vec2 UiFrame::screenMin() const {
  Vec2 a = toScreen(min), b = toScreen(max);
  return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 UiFrame::screenMax() const {
  Vec2 a = toScreen(min), b = toScreen(max);
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Bounds UiFrame::screenBounds() const {
  Vec2 lo = screenMin(), hi = screenMax();
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Vec2 RectTransform::sizeIn(Vec2 ps) const {
  return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

UiFrame canvasFrame() {
  UiFrame f;
  f.scale = Canvas::scaleFactor();
  f.min = {0, 0};
  f.max = Canvas::canvasSize();
  return f;
}

UiFrame childFrame(const UiFrame& p, const GameObject& child) {
  const RectTransform* rt = child.getComponent<RectTransform>();
  UiFrame f;
  if (!rt) {
    f.origin = p.origin;
    f.scale = p.scale * child.localScale;
    f.min = p.min;
    f.max = p.max;
    return f;
  }
  Vec2 psize = p.max - p.min;
  Vec2 aMin{p.min.x + rt->anchorMin.x * psize.x, p.min.y + rt->anchorMin.y * psize.y};
  Vec2 aMax{p.min.x + rt->anchorMax.x * psize.x, p.min.y + rt->anchorMax.y * psize.y};
  Vec2 size = rt->sizeIn(psize);
  Vec2 ref{aMin.x + (aMax.x - aMin.x) * rt->pivot.x, aMin.y + (aMax.y - aMin.y) * rt->pivot.y};
  Vec2 pivotAt = ref + rt->anchoredPosition + rt->animOffset;
  f.origin = p.toScreen(pivotAt);
  f.scale = p.scale * child.localScale;
  f.min = {-rt->pivot.x * size.x, -rt->pivot.y * size.y};
  f.max = {(1.f - rt->pivot.x) * size.x, (1.f - rt->pivot.y) * size.y};
  return f;
}

UiFrame frameOf(const GameObject& o) {
  if (o.getComponent<Canvas>() || !o.parent()) {
    UiFrame root = canvasFrame();
    return o.getComponent<Canvas>() ? root : childFrame(root, o);
  }
  return childFrame(frameOf(*o.parent()), o);
}

UiFrame RectTransform::frame() const {
  return gameObject() ? frameOf(*gameObject()) : canvasFrame();
}

void RectTransform::bind() {
  Registry::global()
      .add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace eng
