/*
 * Connects the UI to the engine's frame. The constructor hands the render system two drawing
 * callbacks, which hold the engine by reference and read its world anew at each call. After
 * tweens, the active animators are advanced, and dueIn tells whether they need another frame.
 */
#include "engine/ui/ui_module.h"

#include <vector>

#include "engine/render/render_system.h"
#include "engine/ui/animator.h"
#include "engine/ui/ui_draw.h"

namespace eng {

UiModule::UiModule(Engine& engine) : engine_(engine) {
  if (RenderSystem* render = engine.module<RenderSystem>()) {
    render->addLayer([&engine](const ToWindow& tw, RenderList& list) { drawUi(engine.world, tw, list); });
    render->addLayerAhead([&engine](const ToWindow& tw, RenderList& list) { drawUiShownOrNot(engine.world, tw, list); });
  }
}

UiModule* UiModule::current() {
  Engine* e = Engine::current();
  return e ? e->module<UiModule>() : nullptr;
}

void UiModule::afterTweens(float gameDt, float realDt) {
  // Collected first: an animator's step does not change the list, but the
  // pass stays independent of it all the same.
  std::vector<Animator*> animators;
  for (Animator* a : engine_.world.componentsOf<Animator>())
    if (a->isActiveAndEnabled()) animators.push_back(a);
  // An animator on unscaled time keeps moving while a time scale of zero holds game time still.
  for (Animator* a : animators) a->advance(a->unscaledTime ? realDt : gameDt);
}

double UiModule::dueIn() const {
  // One active, playing animator is enough to ask for a frame at once.
  for (const Animator* a : engine_.world.componentsOf<Animator>())
    if (a->playing() && a->isActiveAndEnabled()) return 0.0;
  return Time::kNever;
}

}  // namespace eng
