#include "engine/ui/register_ui.h"

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace eng {

void registerUiComponents() {
  Canvas::bind();
  RectTransform::bind();
  Image::bind();
  Text::bind();
  Button::bind();
  CanvasGroup::bind();
  Animator::bind();
  ScrollRect::bind();
}

}  // namespace eng
