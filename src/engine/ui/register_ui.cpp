#include "engine/ui/register_ui.h"

#include "engine/core/registry.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
template <class C>
void scrollFields(TypeBuilder<C> b) {
  b.field("content", &ScrollRect::content)
      .field("spacing", &ScrollRect::spacing)
      .field("paddingTop", &ScrollRect::paddingTop)
      .field("paddingBottom", &ScrollRect::paddingBottom);
}
}  // namespace

void registerUiComponents() {
  Registry& r = Registry::global();
  r.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
  r.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition);
  r.add<Image>("Image")
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                       [](Image& i, float v) { i.setFillAmount(v); })
      .field("filled", &Image::filled)
      .field("raycastTarget", &Image::raycastTarget);
  r.add<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("raycastTarget", &Text::raycastTarget)
      .field("wrap", &Text::wrap)
      .field("bestFit", &Text::bestFit)
      .field("minFontSize", &Text::minFontSize);
  r.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .op("Click", &Button::Click);
  r.add<CanvasGroup>("CanvasGroup")
      .property<float>("alpha", [](const CanvasGroup& g) { return g.alpha; },
                       [](CanvasGroup& g, float v) { g.setAlpha(v); })
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  r.add<Animator>("Animator").field("clips", &Animator::clips).field("unscaledTime", &Animator::unscaledTime);
  scrollFields(r.add<ScrollRect>("ScrollRect"));
  scrollFields(r.add<ScrollRect>("ScrollView"));
}

}  // namespace eng
