#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace eng {

namespace {

template <class T>
bool hasEnabled(const GameObject& o) {
  const T* c = o.getComponent<T>();
  return c && c->enabled();
}

bool isRaycastTarget(const GameObject& o) {
  if (const Image* i = o.getComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
  if (const Text* t = o.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return hasEnabled<Button>(o) || hasEnabled<ScrollRect>(o);
}

bool inside(const UiNode& n, Vec2 p) {
  Vec2 lo = n.frame.screenMin(), hi = n.frame.screenMax();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && n.clip.contains(p);
}

// A finger moving this far (in reference pixels of a 1920-high screen) is
// a drag, not a tap.
constexpr float kDragThreshold = 24.f;

}  // namespace

UiHit uiHitTest(const World& world, Vec2 p) {
  UiHit hit;
  std::vector<UiNode> nodes = collectUi(world);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->raycasts || !isRaycastTarget(*it->object) || !inside(*it, p)) continue;
    hit.object = it->object;
    break;
  }
  // The event goes to the nearest handler above the target, as a button's
  // label passes its touches to the button.
  for (GameObject* o = hit.object; o; o = o->parent()) {
    if (!hit.button)
      if (Button* b = o->getComponent<Button>(); b && b->enabled()) hit.button = b;
    if (!hit.scroll)
      if (ScrollRect* s = o->getComponent<ScrollRect>(); s && s->enabled()) hit.scroll = s;
    if (o->getComponent<Canvas>()) break;
  }
  return hit;
}

void UiSystem::release() {
  if (Button* b = pressed_.get()) b->setPressed(false);
  pressed_.reset();
  scroll_.reset();
  tracking_ = dragging_ = false;
}

void UiSystem::step(const World& world, Input& input) {
  if (input.count() == 0) {
    release();
    return;
  }
  const Touch& t = input.touch();
  if (t.phase == TouchPhase::Began) {
    release();
    if (input.captured()) return;  // taken before the UI (e.g. by an ad covering it)
    UiHit hit = uiHitTest(world, t.position);
    Button* b = hit.button && hit.button->interactable ? hit.button : nullptr;
    if (!b && !hit.scroll) return;  // the world's touch
    input.capture();
    tracking_ = true;
    start_ = t.position;
    pressed_ = Ref<Button>(b);
    scroll_ = Ref<ScrollRect>(hit.scroll);
    if (b) b->setPressed(true);
    return;
  }
  if (!tracking_) return;

  Button* b = pressed_.get();
  if (b && (!b->interactable || !b->isActiveAndEnabled())) {  // disabled or hidden while held
    b->setPressed(false);
    pressed_.reset();
    b = nullptr;
  }
  switch (t.phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      ScrollRect* s = scroll_.get();
      float threshold = kDragThreshold * static_cast<float>(Screen::height()) / Canvas::kReferenceHeight;
      if (s && !dragging_ && std::fabs(t.position.y - start_.y) > threshold) {
        dragging_ = true;
        if (b) b->setPressed(false);
        pressed_.reset();
        b = nullptr;
      }
      if (s && dragging_) s->scrollBy(t.deltaPosition.y / Canvas::scaleFactor());
      if (b) b->setPressed(uiHitTest(world, t.position).button == b);
      break;
    }
    case TouchPhase::Ended: {
      bool click = b && !dragging_ && uiHitTest(world, t.position).button == b;
      release();
      if (click) {
        ++clicks_;
        lastClicked_ = b->gameObject()->path();
        b->click();  // last: a click may load a scene or destroy the button
      }
      break;
    }
    default:
      release();
      break;
  }
}

}  // namespace eng
