#include "engine/ui/image.h"

#include "engine/content/type_builder.h"

namespace eng {

void Image::bind() {
  Registry::global()
      .add<Image>("Image")
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                       [](Image& i, float v) { i.setFillAmount(v); })
      .field("filled", &Image::filled)
      .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace eng
