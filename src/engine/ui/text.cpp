/*
 * Registers Text under the name "Text" and ties its content fields to the members they fill;
 * layoutCache is left out, being derived from them.
 */
#include "engine/ui/text.h"

#include "engine/content/type_builder.h"

namespace eng {

void Text::bind() {
  Registry::global()
      .add<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("raycastTarget", &Text::raycastTarget)
      .field("wrap", &Text::wrap)
      .field("bestFit", &Text::bestFit)
      .field("minFontSize", &Text::minFontSize);
}

}  // namespace eng
