#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <cstdint>

#include "solver/level_validator.h"
#include "solver/path_candidates.h"
#include "solver/portable_log2.h"

namespace tintrail::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Centre distance over the sum of the radii that still counts as apart.
constexpr float kTouchSlack = 0.02f;

// Two drives keep `need` between centres at every frame (a ball that has
// arrived stands on its spot).
bool pairSafe(const Candidate& a, const Candidate& b, float need) {
  if (a.boxMin.x - need > b.boxMax.x || b.boxMin.x - need > a.boxMax.x || a.boxMin.y - need > b.boxMax.y ||
      b.boxMin.y - need > a.boxMax.y)
    return true;
  const int last = std::max(a.traj.lastFrame(), b.traj.lastFrame());
  const float need2 = need * need;
  for (int f = 0; f <= last; ++f)
    if ((a.traj.at(f) - b.traj.at(f)).sqrMagnitude() < need2) return false;
  return true;
}

// Branch and bound over one route per ball. Each node picks the ball with
// the fewest routes left that fit the balls placed so far; the first fitting
// route of every open ball bounds the cost from below.
// The routes of each ball as one list: its route set, or its drawn path alone.
class RouteLists {
 public:
  void add(const std::vector<Candidate>* list) { lists_.push_back(list); }
  const std::vector<Candidate>& operator[](size_t i) const { return *lists_[i]; }
  size_t size() const { return lists_.size(); }

 private:
  std::vector<const std::vector<Candidate>*> lists_;
};

struct Search {
  const LevelModel& level;
  const SolveOptions& opt;
  RouteLists cand;
  std::vector<bool> drawn;  // per ball: its path is given
  size_t n = 0;
  // Per pair of balls (i < j): 0 unknown, 1 safe, 2 meet; made on first use.
  std::vector<std::vector<uint8_t>> memo;
  long long checks = 0;
  long long lookups = 0;
  Clock::time_point started = Clock::now();
  bool stopped = false;
  std::vector<int> assign;
  std::vector<int> best;
  float bestCost = std::numeric_limits<float>::infinity();
  std::vector<std::vector<long long>> fails;

  Search(const LevelModel& l, const SolveOptions& o) : level(l), opt(o) {}

  bool compatible(int i, int ci, int j, int cj) {
    if (i > j) {
      std::swap(i, j);
      std::swap(ci, cj);
    }
    std::vector<uint8_t>& m = memo[static_cast<size_t>(i) * n + static_cast<size_t>(j)];
    if (m.empty()) m.assign(cand[i].size() * cand[j].size(), 0);
    uint8_t& known = m[static_cast<size_t>(ci) * cand[j].size() + static_cast<size_t>(cj)];
    if (opt.maxLookups > 0 && ++lookups > opt.maxLookups) stopped = true;
    if (known) return known == 1;
    ++checks;
    if ((checks & 1023) == 0) {
      double s = std::chrono::duration<double>(Clock::now() - started).count();
      if (s > opt.timeLimitSeconds) stopped = true;
    }
    if (checks > opt.maxChecks) stopped = true;
    // Two drawn paths are past choosing: they only must not touch.
    const float margin = drawn[i] && drawn[j] ? kTouchSlack : opt.ballMargin;
    float need = level.balls[i].radius + level.balls[j].radius + margin;
    bool ok = pairSafe(cand[i][ci], cand[j][cj], need);
    // A gate opens when its colour's ball presses the switch: whoever goes
    // through must come after that.
    if (ok && !level.gates.empty())
      ok = clearOfGates(level, cand[j][cj], j, level.balls[i].color, cand[i][ci].switchFrame, pieceMargin(j)) &&
           clearOfGates(level, cand[i][ci], i, level.balls[j].color, cand[j][cj].switchFrame, pieceMargin(i));
    known = ok ? 1 : 2;
    if (!ok) ++fails[i][j];
    return ok;
  }

  // How near a moving piece a ball may come: a drawn path only must not touch.
  float pieceMargin(int j) const { return drawn[j] ? 0.f : opt.ballMargin; }

  bool fitsPlaced(int j, int cj) {
    if (cand[j][cj].pieceClearance <= pieceMargin(j)) return false;
    for (size_t i = 0; i < n; ++i)
      if (assign[i] >= 0 && !compatible(static_cast<int>(i), assign[i], j, cj)) return false;
    return true;
  }

  // first[j]: index of the first route of ball j that may still fit.
  void dfs(size_t depth, float cost, std::vector<int> first) {
    if (stopped) return;
    if (depth == n) {
      if (cost < bestCost) {
        bestCost = cost;
        best = assign;
      }
      if (opt.firstPlan) stopped = true;
      return;
    }
    int pick = -1;
    float lbSum = 0.f;
    for (size_t j = 0; j < n; ++j) {
      if (assign[j] >= 0) continue;
      int k = first[j];
      const int size = static_cast<int>(cand[j].size());
      while (k < size && !fitsPlaced(static_cast<int>(j), k)) {
        ++k;
        if (stopped) return;
      }
      if (k >= size) return;  // nothing left for ball j
      first[j] = k;
      lbSum += cand[j][k].cost;
      if (pick < 0 || k > first[pick]) pick = static_cast<int>(j);
    }
    const float eps = 1e-4f;
    if (cost + lbSum >= bestCost - eps) return;
    const float rest = lbSum - cand[pick][first[pick]].cost;
    for (int c = first[pick]; c < static_cast<int>(cand[pick].size()); ++c) {
      if (stopped) return;
      if (cost + cand[pick][c].cost + rest >= bestCost - eps) break;
      if (!fitsPlaced(pick, c)) continue;
      assign[pick] = c;
      dfs(depth + 1, cost + cand[pick][c].cost, first);
      assign[pick] = -1;
    }
  }
};

std::string joinProblems(const std::vector<LevelProblem>& ps) {
  std::string s;
  for (const auto& p : ps) s += (s.empty() ? "" : "; ") + p.rule + ": " + p.message;
  return s;
}

}  // namespace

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
  Search s(level, options);
  s.started = started;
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
  s.n = level.balls.size();
  s.drawn.assign(s.n, false);
  std::vector<std::vector<Candidate>> given(s.n);
  for (size_t i = 0; i < s.n; ++i) {
    if (i < drawnPaths.size() && drawnPaths[i]) {
      given[i].push_back(drawnCandidate(level, static_cast<int>(i), *drawnPaths[i]));
      s.drawn[i] = true;
      s.cand.add(&given[i]);
    } else {
      s.cand.add(&routes.perBall[i]);
    }
  }
  s.fails.assign(s.n, std::vector<long long>(s.n, 0));
  s.memo.resize(s.n * s.n);
  s.assign.assign(s.n, -1);
  s.dfs(0, 0.f, std::vector<int>(s.n, 0));

  if (s.best.empty()) {
    if (s.stopped) {
      sol.reason = "search limit reached (" + std::to_string(s.checks) + " pair checks) without a safe plan";
    } else {
      size_t a = 0, b = 1;
      long long most = -1;
      for (size_t i = 0; i < s.n; ++i)
        for (size_t j = i + 1; j < s.n; ++j)
          if (s.fails[i][j] > most) {
            most = s.fails[i][j];
            a = i;
            b = j;
          }
      sol.reason = s.n < 2 ? "no safe route"
                           : "no safe plan: " + level.balls[a].name + " and " + level.balls[b].name +
                                 " meet on every combination of routes tried";
    }
    return finish();
  }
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
    p.detour = p.length > p.directLength * 1.01f + 0.05f;
    p.driveFrames = c.traj.driveFrames;
    p.coins = c.coins;
    sol.totalLength += p.length;
    sol.directLength += p.directLength;
    sol.detours += p.detour ? 1 : 0;
    dots.push_back(p.finger);
    sol.balls.push_back(std::move(p));
  }
  sol.drive = simulateDrive(level, dots);
  sol.coins = sol.drive.coinsTaken;
  // The margin holds wherever a route was chosen (the search checked every
  // frame); two drawn paths need only not touch.
  const bool anyDrawn = std::find(s.drawn.begin(), s.drawn.end(), true) != s.drawn.end();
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
  for (size_t i = 0; i < s.n; ++i)
    for (size_t j = i + 1; j < s.n; ++j)
      if (directIdx[i] < 0 || directIdx[j] < 0 ||
          !s.compatible(static_cast<int>(i), directIdx[i], static_cast<int>(j), directIdx[j]))
        ++sol.directConflicts;
  // Only routes a player would consider count: up to half again the straight line.
  double bits = 0.0;
  s.assign = s.best;
  for (size_t i = 0; i < s.n; ++i) {
    s.assign[i] = -1;
    int fit = 0, plausible = 0;
    const float limit = sol.balls[i].directLength * 1.5f + 1.f;
    for (size_t k = 0; k < s.cand[i].size(); ++k) {
      if (s.cand[i][k].length > limit) continue;
      ++plausible;
      if (s.fitsPlaced(static_cast<int>(i), static_cast<int>(k))) ++fit;
    }
    s.assign[i] = s.best[i];
    if (plausible > 0) bits += portableLog2(static_cast<double>(plausible) / std::max(1, fit));
  }
  sol.choiceBits = std::round(bits * 10.0) / 10.0;
  double extra = sol.directLength > 0.f ? (sol.totalLength - sol.directLength) / sol.directLength : 0.0;
  using W = DifficultyWeights;
  sol.difficulty = static_cast<double>(s.n) + W::kDirectConflict * sol.directConflicts + W::kDetour * sol.detours +
                   W::kExtraLength * extra + W::kChoiceBit * bits;
  sol.difficulty = std::round(sol.difficulty * 10.0) / 10.0;
  return finish();
}

}  // namespace

}  // namespace tintrail::solver
