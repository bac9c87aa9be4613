#include "engine/ui/canvas_group.h"

#include "engine/content/type_builder.h"

namespace eng {

void CanvasGroup::bind() {
  Registry::global()
      .add<CanvasGroup>("CanvasGroup")
      .property<float>("alpha", [](const CanvasGroup& g) { return g.alpha; },
                       [](CanvasGroup& g, float v) { g.setAlpha(v); })
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace eng
