/*
 * Decides whether a laid-out level may be offered, running its checks in turn and stopping at the
 * first failure with a reason. The laid plan is driven first, against the rules, the margins, the
 * coins and, where the band asks, straight lines. Then the solver searches the same level twice:
 * once for a plan with the full ball margin, once for the solution that is kept and rated.
 */
#include "generator/level_proof.h"

#include "solver/drive_sim.h"
#include "generator/piece_layout.h"
#include "solver/level_validator.h"

namespace tintrail::generator {

using solver::Vec2;

solver::SolveOptions proofOptions() {
  solver::SolveOptions o;
  // The time limit is set out of practical reach so that the counted limits below end the search,
  // at the same point on a slow machine as on a fast one.
  o.timeLimitSeconds = 1e9;
  o.maxChecks = 150'000;
  o.maxLookups = 4'000'000;
  return o;
}

namespace {

std::vector<std::vector<Vec2>> fingers(const Layout& layout) {
  std::vector<std::vector<Vec2>> out;
  for (const LaidRoute& r : layout.routes) out.push_back(r.drive.finger);
  return out;
}

// Every ball drawn straight to its spot, dots as a player's finger lays them.
std::vector<std::vector<Vec2>> straightLines(const Layout& layout) {
  std::vector<std::vector<Vec2>> out;
  const solver::SolveOptions opt;
  for (size_t i = 0; i < layout.routes.size(); ++i) {
    solver::Candidate c;
    // A ball for which no straight candidate can be made gets an empty path, which keeps the list
    // in step with the routes.
    out.push_back(solver::makeCandidate(layout.level, static_cast<int>(i), {}, opt, c) ? c.finger
                                                                                       : std::vector<Vec2>{});
  }
  return out;
}

}  // namespace

Proof proveLayout(const Layout& layout, const Band& band) {
  Proof p;
  const solver::LevelModel& level = layout.level;
  if (auto problems = solver::validateLevel(level); !problems.empty()) {
    p.reason = "breaks a level rule: " + problems.front().rule;
    return p;
  }
  const solver::DriveResult plan = solver::simulateDrive(level, fingers(layout));
  p.planClearance = plan.minClearance;
  // A single ball has no other ball to keep clear of, so only winning counts. The 1e-4 allows for
  // float rounding in a clearance laid exactly at the margin.
  if (!plan.won || (level.balls.size() > 1 && plan.minClearance < kPlanMargin - 1e-4f)) {
    p.reason = "the laid plan does not win with the margin";
    return p;
  }
  if (!clearOfMovingPieces(layout, kPlanMargin - 1e-4f)) {
    p.reason = "the laid plan passes a moving piece without the margin";
    return p;
  }
  if (plan.coinsTaken != static_cast<int>(level.coins.size())) {
    p.reason = "the laid plan misses a coin";
    return p;
  }
  if (band.refuseStraight && solver::simulateDrive(level, straightLines(layout)).won) {
    p.reason = "straight lines win";
    return p;
  }
  solver::SolveOptions opt = proofOptions();
  // Built once and used by both searches, which differ only in their options.
  const solver::Routes routes = solver::buildRoutes(level, opt);
  solver::SolveOptions wide = opt;
  // This search only has to show that a plan with the margin exists, so it stops at the first and
  // its solution is dropped.
  wide.ballMargin = kPlanMargin;
  wide.firstPlan = true;
  if (!solver::solveWithRoutes(level, routes, wide).solved) {
    p.reason = "the solver finds no plan with the margin";
    return p;
  }
  // Searched without the raised margin; this solution supplies the difficulty compared with the
  // band's floor.
  p.solution = solver::solveWithRoutes(level, routes, opt);
  if (!p.solution.solved) {
    p.reason = "the solver finds no plan: " + p.solution.reason;
    return p;
  }
  if (p.solution.difficulty < band.minDifficulty) {
    p.reason = "too easy for its band";
    return p;
  }
  p.proven = true;
  return p;
}

}  // namespace tintrail::generator
