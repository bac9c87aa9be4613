#include "level/park_spot.h"

#include "engine/content/type_builder.h"

void ParkSpot::bind() {
  eng::Registry::global()
      .add<ParkSpot>("ParkSpot")
      .field("isParked", &ParkSpot::isParked)
      .field("car_color", &ParkSpot::car_color);
}
