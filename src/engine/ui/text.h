// A UI text label drawn in the object's rectangle; the string is drawn as
// set (UTF-8).
#pragma once
#include <array>
#include <string>

#include "engine/content/field_codec.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
  static constexpr std::array names{"left", "center", "right"};
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48.f;  // canvas units
  Color color{0.f, 0.f, 0.f, 1.f};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  bool raycastTarget = false;
};

}  // namespace eng
