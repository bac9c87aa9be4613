// What lies under a finger: the touch's screen point turned into a world
// point by the main camera, and the collider there (topmost first). A
// spot's drop area (a query-only collider as large as the drawn spot)
// counts unless `dropAreas` is false.
#pragma once
#include <optional>

#include "engine/physics/physics2d.h"

std::optional<eng::RayHit> rayUnderFinger(eng::Vec2 screenPosition, bool dropAreas = true);
