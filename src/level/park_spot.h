// A colour spot of a level. It has no behaviour of its own: a ball of its
// colour entering it marks it parked.
#pragma once
#include "engine/core/component.h"
#include "level/car_color.h"

class ParkSpot : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  enum class CarColor { Red = 0, Yellow = 1, Blue = 2, Pink = 3, Brown = 4, Purple = 5, White = 6 };

  bool isParked = false;
  CarColor car_color = CarColor::Red;
};

template <>
struct eng::EnumNames<ParkSpot::CarColor> {
  static constexpr const std::array<const char*, 7>& names = kCarColorNames;
};
