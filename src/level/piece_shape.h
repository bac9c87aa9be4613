// The collider of a piece on the ground (a wall, a sweeper, a gate) as the
// solver's shape, where the object stands now.
#pragma once
#include "engine/core/object.h"
#include "solver/pieces.h"

namespace tintrail {

// Its box or circle collider, in world units; a unit box without one.
solver::Shape colliderShape(const eng::GameObject& o);

}  // namespace tintrail
