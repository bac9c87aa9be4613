// Lays a band's pieces on a layout whose routes are already laid, each
// where the laid plan passes it with the margin: a wall across a bent
// route's straight line, mud or boost on a route, a sweeper whose track
// crosses a route while its ball is elsewhere, a gate in a short barrier
// across one route, opened by a switch on another ball's route in time.
// After each piece every route is made again and the whole plan checked, so
// the plan the layout was built from stays a safe plan of the level.
#pragma once

#include "generator/bands.h"
#include "generator/gen_random.h"
#include "generator/route_layout.h"

namespace tintrail::generator {

// False when a piece found no place (the layout is then dropped).
bool layPieces(GenRandom& rng, const Band& band, Layout& layout);

// The laid plan keeps `margin` from every sweeper and gate at every frame
// (gates sliding open from the frame their switch is pressed, and parked
// balls from anything that moves), and each gate's ball presses its switch.
bool clearOfMovingPieces(const Layout& layout, float margin);

}  // namespace tintrail::generator
