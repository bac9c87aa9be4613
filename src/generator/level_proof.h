// What a generated level must show before it is offered: the plan it was
// laid out from wins with the hint margin between balls and from every
// moving piece, and takes every coin; the solver, on its own, finds a plan with that margin and rates the
// level at least the band's floor; and, from band 2 up, straight lines for
// every ball lose.
#pragma once
#include <string>

#include "generator/bands.h"
#include "generator/route_layout.h"
#include "solver/solver.h"

namespace tintrail::generator {

struct Proof {
  bool proven = false;
  std::string reason;         // why not, when not
  float planClearance = 0.f;  // the laid plan's smallest clearance between balls
  solver::Solution solution;  // the solver's shortest plan (its difficulty rates the level)
};

// Search limits: pair checks only, never the clock, so a level is proven or
// refused the same way on every machine.
solver::SolveOptions proofOptions();

Proof proveLayout(const Layout& layout, const Band& band);

}  // namespace tintrail::generator
