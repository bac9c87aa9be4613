// Lays a level out from its routes: each ball's route is chosen first (a
// straight line, or one bend round a ball its straight line would meet,
// timed against the routes already laid), then its ball and spot stand at
// the route's ends, then coins go on the routes. Every route is the
// solver's own (makeCandidate) and keeps the hint margin from every other,
// so the plan the layout was built from is a safe plan of the level.
#pragma once
#include <optional>
#include <vector>

#include "generator/bands.h"
#include "generator/gen_random.h"
#include "generator/pieces.h"
#include "solver/level_model.h"
#include "solver/path_candidates.h"

namespace tintrail::generator {

// Clearance the laid plan keeps between balls (centre distance minus both radii).
inline constexpr float kPlanMargin = 0.5f;

struct LaidRoute {
  std::vector<solver::Vec2> corners;  // the bend, when there is one
  solver::Candidate drive;            // as the solver drives it in the level
};

struct Layout {
  solver::LevelModel level;
  std::vector<LaidRoute> routes;  // per ball, turn order
};

// One layout, or none when the routes drawn from `rng` do not fit together.
std::optional<Layout> layRoutes(GenRandom& rng, const Band& band, const Pieces& pieces);

// Smallest centre distance of two drives at the same frame.
float closestApproach(const solver::Trajectory& a, const solver::Trajectory& b);

// Makes every route again in the level as it stands now (objects placed
// later change where dots can be laid) and checks they still keep the
// margin from each other. False when one no longer can be drawn or fits.
bool remakeRoutes(Layout& layout);

}  // namespace tintrail::generator
