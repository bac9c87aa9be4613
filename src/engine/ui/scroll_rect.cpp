#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

GameObject* ScrollRect::contentObject() const {
  if (GameObject* c = content.get()) return c;
  return gameObject() ? gameObject()->child(0) : nullptr;
}

void ScrollRect::setScrollOffset(float v) { offset_ = std::clamp(v, 0.f, maxScroll_); }

void ScrollRect::layout() {
  GameObject* c = contentObject();
  if (!c || !gameObject()) return;
  float y = paddingTop;
  bool any = false;
  for (size_t i = 0; i < c->childCount(); ++i) {
    GameObject* item = c->child(i);
    RectTransform* rt = item->getComponent<RectTransform>();
    if (!item->activeSelf() || !rt) continue;
    float h = rt->sizeDelta.y;
    rt->anchorMin.y = rt->anchorMax.y = 1.f;
    rt->anchoredPosition.y = -(y + (1.f - rt->pivot.y) * h);
    y += h + spacing;
    any = true;
  }
  if (any) y -= spacing;
  contentHeight_ = y + paddingBottom;

  UiFrame view = frameOf(*gameObject());
  float viewH = view.max.y - view.min.y;
  maxScroll_ = std::max(0.f, contentHeight_ - viewH);
  offset_ = std::clamp(offset_, 0.f, maxScroll_);

  if (RectTransform* crt = c->getComponent<RectTransform>()) {
    crt->anchorMin = {0.f, 1.f};
    crt->anchorMax = {1.f, 1.f};
    crt->pivot = {0.5f, 1.f};
    crt->sizeDelta = {0.f, contentHeight_};
    crt->anchoredPosition = {0.f, offset_};
  }
}

// Content knows the list both as ScrollRect and as ScrollView.
void ScrollRect::bind() {
  for (const char* name : {"ScrollRect", "ScrollView"})
    Registry::global()
        .add<ScrollRect>(name)
        .field("content", &ScrollRect::content)
        .field("spacing", &ScrollRect::spacing)
        .field("paddingTop", &ScrollRect::paddingTop)
        .field("paddingBottom", &ScrollRect::paddingBottom);
}

}  // namespace eng
