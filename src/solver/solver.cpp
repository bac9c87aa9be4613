/*
 * Turns a level into a plan of one finger path per ball, with a difficulty score. Routes are built
 * for each ball, a PlanSearch picks one route apiece, and the picks are replayed with
 * simulateDrive; only a replay that wins counts as solved. Both entry points end in solveFrom and
 * differ in where the routes come from and when the clock starts. The PlanSearch outlives the
 * search: its remembered verdicts and its assignment also serve the difficulty figures.
 */
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "solver/level_validator.h"
#include "solver/path_candidates.h"
#include "solver/plan_search.h"
#include "solver/portable_log2.h"

namespace tintrail::solver {

namespace {

using Clock = PlanSearch::Clock;

std::string joinProblems(const std::vector<LevelProblem>& ps) {
  std::string s;
  for (const auto& p : ps) s += (s.empty() ? "" : "; ") + p.rule + ": " + p.message;
  return s;
}

}  // namespace

// Stops at the first ball without a route: `problem` is then set and the later balls' lists stay
// empty, so callers must look at `problem` before using `perBall`.
Routes buildRoutes(const LevelModel& level, const SolveOptions& options) {
  Routes r;
  if (auto problems = validateLevel(level); !problems.empty()) {
    r.problem = "invalid level: " + joinProblems(problems);
    return r;
  }
  r.perBall.resize(level.balls.size());
  for (size_t i = 0; i < level.balls.size(); ++i) {
    std::string why;
    r.perBall[i] = buildCandidates(level, static_cast<int>(i), options, &why);
    r.count += static_cast<int>(r.perBall[i].size());
    if (r.perBall[i].empty()) {
      r.problem = level.balls[i].name + ": " + why;
      return r;
    }
  }
  return r;
}

namespace {
Solution solveFrom(const LevelModel& level, const Routes& routes, const SolveOptions& options,
                   const DrawnPaths& drawnPaths, Clock::time_point started);
}  // namespace

Solution solveLevel(const LevelModel& level, const SolveOptions& options) {
  // The time limit counts from here: building the routes is part of it.
  auto started = Clock::now();
  // The temporary Routes lives until this call returns, which the search needs: it holds pointers
  // into the lists, not copies.
  return solveFrom(level, buildRoutes(level, options), options, {}, started);
}

Solution solveWithRoutes(const LevelModel& level, const Routes& routes, const SolveOptions& options,
                         const DrawnPaths& drawn) {
  return solveFrom(level, routes, options, drawn, Clock::now());
}

namespace {

Solution solveFrom(const LevelModel& level, const Routes& routes, const SolveOptions& options,
                   const DrawnPaths& drawnPaths, Clock::time_point started) {
  Solution sol;
  PlanSearch s(level, options);
  s.started = started;
  // Reads the counters when called, so pair checks made for the difficulty figures are counted
  // too.
  auto finish = [&]() {
    sol.checks = s.checks;
    sol.seconds = std::chrono::duration<double>(Clock::now() - s.started).count();
    return sol;
  };
  sol.candidates = routes.count;
  if (!routes.problem.empty() || routes.perBall.size() != level.balls.size()) {
    sol.reason = routes.problem.empty() ? "the routes are of another level" : routes.problem;
    return finish();
  }
  const size_t balls = level.balls.size();
  std::vector<bool> isDrawn(balls, false);
  // Sized once and never grown, because the search keeps pointers to its elements.
  std::vector<std::vector<Candidate>> given(balls);
  for (size_t i = 0; i < balls; ++i) {
    // `drawnPaths` may be shorter than the ball list; balls past its end are solved for.
    if (i < drawnPaths.size() && drawnPaths[i]) {
      given[i].push_back(drawnCandidate(level, static_cast<int>(i), *drawnPaths[i]));
      isDrawn[i] = true;
      s.cand.add(&given[i]);
    } else {
      s.cand.add(&routes.perBall[i]);
    }
  }
  // Must follow the last add: start sizes its tables from the lists present.
  s.start(isDrawn);
  s.dfs(0, 0.f, -1);

  if (s.best.empty()) {
    if (s.stopped) {
      sol.reason = "search limit reached (" + std::to_string(s.checks) + " pair checks) without a safe plan";
    } else {
      // Names the pair with the most route pairs found not to fit. `most` starts at -1 so that a
      // pair is chosen even when every count is 0; ties keep the earlier pair.
      size_t a = 0, b = 1;
      long long most = -1;
      for (size_t i = 0; i < s.n; ++i)
        for (size_t j = i + 1; j < s.n; ++j)
          if (s.fails[i * s.n + j] > most) {
            most = s.fails[i * s.n + j];
            a = i;
            b = j;
          }
      sol.reason = s.n < 2 ? "no safe route"
                           : "no safe plan: " + level.balls[a].name + " and " + level.balls[b].name +
                                 " meet on every combination of routes tried";
    }
    return finish();
  }
  // A limit or `firstPlan` also sets `stopped`, so a plan found that way is kept but not called
  // optimal.
  sol.optimal = !s.stopped;

  // The plan, replayed as the game would drive it.
  std::vector<std::vector<Vec2>> dots;
  for (size_t i = 0; i < s.n; ++i) {
    const Candidate& c = s.cand[i][s.best[i]];
    const BallModel& b = level.balls[i];
    BallPlan p;
    p.ball = static_cast<int>(i);
    p.corners = c.corners;
    p.finger = c.finger;
    p.spot = level.spots[level.spotOf(b.color)].position;
    p.length = c.length;
    p.directLength = Vec2::distance(b.position, p.spot);
    // Round walls the shortest way is the straight line's stand-in.
    if (!level.walls.empty())
      for (const Candidate& d : s.cand[i])
        if (d.direct) {
          p.directLength = d.length;
          break;
        }
    // The slack absorbs small differences: with a direct length of 10, only a route longer than
    // 10.15 is a detour.
    p.detour = p.length > p.directLength * 1.01f + 0.05f;
    p.driveFrames = c.traj.driveFrames;
    p.coins = c.coins;
    sol.totalLength += p.length;
    sol.directLength += p.directLength;
    sol.detours += p.detour ? 1 : 0;
    // Copied before `p` is moved from below.
    dots.push_back(p.finger);
    sol.balls.push_back(std::move(p));
  }
  sol.drive = simulateDrive(level, dots);
  sol.coins = sol.drive.coinsTaken;
  // The margin holds wherever a route was chosen (the search checked every
  // frame); two drawn paths need only not touch.
  const bool anyDrawn = std::find(isDrawn.begin(), isDrawn.end(), true) != isDrawn.end();
  if (!sol.drive.won || (!anyDrawn && s.n > 1 && sol.drive.minClearance < options.ballMargin - 1e-4f)) {
    sol.reason = "the plan does not replay as a safe win";
    sol.balls.clear();
    return finish();
  }
  sol.solved = true;
  if (options.firstPlan || anyDrawn) return finish();  // a hint: the figures below are for level reports

  // Difficulty: how many balls, how many meet on the straight line, how many
  // must go round, how much longer the plan is, and how few of each ball's
  // routes fit around the others' (bits of choice the player must get right).
  std::vector<int> directIdx(s.n, -1);
  for (size_t i = 0; i < s.n; ++i)
    for (size_t k = 0; k < s.cand[i].size(); ++k)
      if (s.cand[i][k].direct) {
        directIdx[i] = static_cast<int>(k);
        break;
      }
  // A ball without a direct route counts as in conflict with every other; testing for -1 first
  // also keeps it from being used as an index.
  for (size_t i = 0; i < s.n; ++i)
    for (size_t j = i + 1; j < s.n; ++j)
      if (directIdx[i] < 0 || directIdx[j] < 0 ||
          !s.compatible(static_cast<int>(i), directIdx[i], static_cast<int>(j), directIdx[j]))
        ++sol.directConflicts;
  // Only routes a player would consider count: up to half again the straight line.
  double bits = 0.0;
  s.assign = s.best;
  // Each ball in turn is lifted out of the finished plan, so fitsPlaced compares its routes with
  // the other balls' only, and is then put back.
  for (size_t i = 0; i < s.n; ++i) {
    s.assign[i] = -1;
    int fit = 0, plausible = 0;
    // A direct length of 10 gives a limit of 16.
    const float limit = sol.balls[i].directLength * 1.5f + 1.f;
    for (size_t k = 0; k < s.cand[i].size(); ++k) {
      if (s.cand[i][k].length > limit) continue;
      ++plausible;
      if (s.fitsPlaced(static_cast<int>(i), static_cast<int>(k))) ++fit;
    }
    s.assign[i] = s.best[i];
    // With 12 plausible routes of which 3 fit, this adds log2(4) = 2 bits. The floor of 1 avoids
    // dividing by zero when no plausible route fits, as can happen when the chosen route is itself
    // over the limit.
    if (plausible > 0) bits += portableLog2(static_cast<double>(plausible) / std::max(1, fit));
  }
  sol.choiceBits = std::round(bits * 10.0) / 10.0;
  double extra = sol.directLength > 0.f ? (sol.totalLength - sol.directLength) / sol.directLength : 0.0;
  using W = DifficultyWeights;
  // Uses the unrounded bits. Three balls, one conflict, one detour, 10% extra length and 4 bits
  // give 3 + 1.5 + 1 + 0.4 + 2 = 7.9.
  sol.difficulty = static_cast<double>(s.n) + W::kDirectConflict * sol.directConflicts + W::kDetour * sol.detours +
                   W::kExtraLength * extra + W::kChoiceBit * bits;
  sol.difficulty = std::round(sol.difficulty * 10.0) / 10.0;
  return finish();
}

}  // namespace

}  // namespace tintrail::solver
