// The ball colours. Spots declare their own enumeration with the same names
// and values (ParkSpot::CarColor); a ball and a spot match by name.
#pragma once
#include <array>
#include <string>

#include "engine/content/field_codec.h"

enum class CarColor { Red = 0, Yellow = 1, Blue = 2, Pink = 3, Brown = 4, Purple = 5, White = 6 };

inline constexpr std::array<const char*, 7> kCarColorNames{"Red", "Yellow", "Blue", "Pink",
                                                          "Brown", "Purple", "White"};

template <>
struct eng::EnumNames<CarColor> {
  static constexpr const std::array<const char*, 7>& names = kCarColorNames;
};

// The name of a colour value ("Red", ...); a value outside the enumeration
// gives its number, as the text form of an enum does.
template <class E>
std::string colorName(E c) {
  auto i = static_cast<size_t>(c);
  return i < kCarColorNames.size() ? kCarColorNames[i] : std::to_string(static_cast<int>(c));
}
