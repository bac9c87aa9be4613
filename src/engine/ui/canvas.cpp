#include "engine/ui/canvas.h"

#include "engine/content/type_builder.h"
#include "engine/render/screen.h"

namespace eng {

float Canvas::scaleFactor() { return static_cast<float>(Screen::width()) / kReferenceWidth; }

Vec2 Canvas::canvasSize() {
  return {kReferenceWidth, static_cast<float>(Screen::height()) / scaleFactor()};
}

void Canvas::bind() {
  Registry::global().add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
