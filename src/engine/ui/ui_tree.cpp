#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"

namespace eng {

namespace {

template <class T>
T* enabledComponent(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

ScreenClip intersect(const ScreenClip& a, Vec2 lo, Vec2 hi) {
  ScreenClip c;
  c.on = true;
  c.min = a.on ? Vec2{std::max(a.min.x, lo.x), std::max(a.min.y, lo.y)} : lo;
  c.max = a.on ? Vec2{std::min(a.max.x, hi.x), std::min(a.max.y, hi.y)} : hi;
  return c;
}

// Everything under `o` as it would show, for collectUiShownOrNot.
void walkShownOrNot(GameObject& o, const UiFrame& frame, std::vector<UiNode>& out) {
  out.push_back({&o, frame, 1.f, false, ScreenClip{}});
  for (size_t i = 0; i < o.childCount(); ++i) {
    GameObject* ch = o.child(i);
    if (!ch->getComponent<Canvas>()) walkShownOrNot(*ch, childFrame(frame, *ch), out);
  }
}

void walk(GameObject& o, const UiFrame& frame, float alpha, bool raycasts, const ScreenClip& clip,
          std::vector<UiNode>& out) {
  if (auto* g = enabledComponent<CanvasGroup>(o)) {
    alpha *= g->alpha;
    raycasts = raycasts && g->blocksRaycasts;
  }
  if (auto* a = enabledComponent<Animator>(o)) alpha *= a->alpha();
  out.push_back({&o, frame, alpha, raycasts && alpha > 0.f, clip});

  ScreenClip inner = clip;
  if (auto* s = enabledComponent<ScrollRect>(o)) {
    s->layout();
    inner = intersect(clip, frame.screenMin(), frame.screenMax());
  }
  for (size_t i = 0; i < o.childCount(); ++i) {
    GameObject* ch = o.child(i);
    if (!ch->activeSelf() || ch->getComponent<Canvas>()) continue;  // a nested canvas is its own root
    walk(*ch, childFrame(frame, *ch), alpha, raycasts, inner, out);
  }
}

}  // namespace

std::vector<UiNode> collectUi(const World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.componentsOf<Canvas>())
    if (c->isActiveAndEnabled() && c->gameObject()->getComponent<Canvas>() == c) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiNode> out;
  for (Canvas* c : canvases) walk(*c->gameObject(), canvasFrame(), 1.f, true, ScreenClip{}, out);
  return out;
}

std::vector<UiNode> collectUiShownOrNot(const World& world) {
  std::vector<UiNode> out;
  for (Canvas* c : world.componentsOf<Canvas>())
    if (c->enabled() && c->gameObject()->getComponent<Canvas>() == c) walkShownOrNot(*c->gameObject(), canvasFrame(), out);
  return out;
}

}  // namespace eng
