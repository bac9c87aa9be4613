// A UI text label drawn in the object's rectangle (UTF-8). `wrap` breaks
// lines between words to the rectangle's width; `bestFit` shrinks the size
// (down to minFontSize) until the text fits the rectangle. See text_layout.h.
#pragma once
#include <array>
#include <string>

#include "engine/content/field_codec.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
  static constexpr std::array names{"left", "center", "right"};
};

class Text : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  std::string text;
  float fontSize = 48.f;  // canvas units
  Color color{0.f, 0.f, 0.f, 1.f};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  bool raycastTarget = false;
  bool wrap = false;
  bool bestFit = false;
  float minFontSize = 20.f;  // canvas units; the floor of bestFit

  // The last layout, kept while nothing it depends on changes (layoutText).
  struct LayoutCache {
    bool valid = false;
    std::string text;
    int px = 0, minPx = 0;
    Vec2 box;
    bool wrap = false, bestFit = false;
    const void* metrics = nullptr;
    TextLayout layout;
  };
  mutable LayoutCache layoutCache;
};

}  // namespace eng
