#include "level/tutorial_hand.h"

#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "level/line_control_manager.h"

void TutorialHand::update() {
  eng::GameObject* self = gameObject();
  auto* rt = self->getComponent<eng::RectTransform>();
  LineControlManager* turns = LineControlManager::Instance.get();
  eng::Camera* camera = eng::Camera::main();
  if (!rt || !self->parent() || !turns || !camera) return;
  if (turns->current_car < 0 || static_cast<size_t>(turns->current_car) >= turns->cars.size()) return;
  eng::GameObject* ball = turns->cars[static_cast<size_t>(turns->current_car)].get();
  if (!ball) return;
  float scale = eng::frameOf(*self->parent()).scale;
  if (!(scale > 0.f)) return;
  eng::Vec2 want = camera->worldToScreen(ball->position()).xy() + offset * scale;
  // Where the hand's pivot stands now, less what an animation adds to it.
  eng::Vec2 at = eng::frameOf(*self).origin - rt->animOffset * scale;
  rt->anchoredPosition = rt->anchoredPosition + (want - at) * (1.f / scale);
}

void TutorialHand::bind() {
  eng::Registry::global().add<TutorialHand>("TutorialHand").field("offset", &TutorialHand::offset);
}
