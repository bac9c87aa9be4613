#include "solver/plan_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace tintrail::solver {

namespace {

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

}  // namespace

void PlanSearch::start(const std::vector<bool>& given) {
  n = cand.size();
  drawn.assign(given.begin(), given.end());
  routeCount.resize(n);
  cost.resize(n);
  clearance.resize(n);
  clearOk.resize(n);
  costsRise.resize(n);
  rows.resize(n);
  for (size_t i = 0; i < n; ++i) {
    routeCount[i] = static_cast<int>(cand[i].size());
    cost[i].clear();
    clearance[i].clear();
    clearOk[i].assign((cand[i].size() + 63) / 64, 0);
    for (const Candidate& c : cand[i]) {
      if (!(c.pieceClearance <= pieceMargin(static_cast<int>(i))))
        clearOk[i][cost[i].size() >> 6] |= uint64_t{1} << (cost[i].size() & 63);
      cost[i].push_back(c.cost);
      clearance[i].push_back(c.pieceClearance);
    }
    costsRise[i] = std::is_sorted(cost[i].begin(), cost[i].end()) &&
                   std::all_of(cost[i].begin(), cost[i].end(), [](float c) { return std::isfinite(c); });
  }
  verdicts.reset(routeCount);
  fails.assign(n * n, 0);
  assign.assign(n, -1);
  firsts.assign((n + 1) * n, 0);
}

bool PlanSearch::compatible(int i, int ci, int j, int cj) {
  if (i > j) {
    std::swap(i, j);
    std::swap(ci, cj);
  }
  const PairVerdicts::Verdict known = verdicts.get(i, ci, j, cj);
  if (opt.maxLookups > 0 && ++lookups > opt.maxLookups) stopped = true;
  if (known != PairVerdicts::kUnknown) return known == PairVerdicts::kApart;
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
  verdicts.set(i, ci, j, cj, ok ? PairVerdicts::kApart : PairVerdicts::kMeet);
  if (!ok) ++fails[static_cast<size_t>(i) * n + static_cast<size_t>(j)];
  return ok;
}

bool PlanSearch::fitsPlaced(int j, int cj) {
  if (clearance[j][cj] <= pieceMargin(j)) return false;
  for (size_t i = 0; i < n; ++i)
    if (assign[i] >= 0 && !compatible(static_cast<int>(i), assign[i], j, cj)) return false;
  return true;
}

// fitsPlaced(j, cj) when cj is known to fit every placed ball but `placed`:
// only that pair is looked up. The others' lookups are counted as made,
// so the limit on lookups stops the search where fitsPlaced would.
bool PlanSearch::fitsPlacedSince(int j, int cj, int placed) {
  const bool ok = compatible(placed, assign[placed], j, cj);
  if (opt.maxLookups > 0) {
    long long known = 0;
    for (size_t i = 0; i < n; ++i)
      if (assign[i] >= 0 && static_cast<int>(i) != placed && (ok || static_cast<int>(i) < placed)) ++known;
    lookups += known;
    if (lookups > opt.maxLookups) stopped = true;
  }
  return ok;
}

// fitsPlaced(j, cj) when cj is known to fit every placed ball.
bool PlanSearch::fitsPlacedKnown(size_t depth) {
  if (opt.maxLookups > 0 && (lookups += static_cast<long long>(depth)) > opt.maxLookups) stopped = true;
  return true;
}

// From route k of ball j on (up to end): the first route whose fit the
// verdicts known so far leave open, or that fits outright. The routes
// skipped are those fitsPlaced turns down on known verdicts alone (the
// clearance, or a meeting placed route before any unknown one, in its
// order): no pair is checked for them, and their lookups are counted as
// fitsPlaced would make them. Where the limit on lookups would stop the
// search among them, it skips nothing: fitsPlaced finds the place.
int PlanSearch::skipKnownMisfits(int j, int k, int end) {
  size_t placed = 0;
  for (size_t i = 0; i < n; ++i)
    if (assign[i] >= 0) rows[placed++] = verdicts.row(static_cast<int>(i), assign[i], j);
  const uint64_t* clear = clearOk[static_cast<size_t>(j)].data();
  while (k < end) {
    const size_t w = static_cast<size_t>(k) >> 6;
    uint64_t valid = ~uint64_t{0} << (k & 63);
    if (static_cast<size_t>(end) < (w + 1) * 64) valid &= (uint64_t{1} << (end & 63)) - 1;
    uint64_t open = clear[w];  // turned down by nothing yet, every placed route so far apart
    uint64_t down = ~open;
    for (size_t m = 0; m < placed && open; ++m) {
      if (!rows[m]) {
        open = 0;  // nothing known of this ball yet
        break;
      }
      down |= open & rows[m][2 * w + 1];
      open &= rows[m][2 * w];
    }
    const uint64_t stop = ~down & valid;
    const uint64_t skipped = stop ? valid & ((uint64_t{1} << std::countr_zero(stop)) - 1) : valid;
    if (opt.maxLookups > 0 && skipped) {
      long long looks = 0;
      uint64_t at = clear[w] & skipped;
      for (size_t m = 0; m < placed && at && rows[m]; ++m) {
        looks += std::popcount(at);
        at &= rows[m][2 * w];
      }
      if (lookups + looks > opt.maxLookups) return k;
      lookups += looks;
    }
    if (stop) return static_cast<int>(w * 64) + std::countr_zero(stop);
    k = static_cast<int>((w + 1) * 64);
  }
  return end;
}

// first[j] (the row of this depth in `firsts`, a copy of the parent's):
// index of the first route of ball j that may still fit; each fits every
// ball placed before `placed`, the ball the parent placed last (-1: none).
void PlanSearch::dfs(size_t depth, float sum, int placed) {
  if (stopped) return;
  if (depth == n) {
    if (sum < bestCost) {
      bestCost = sum;
      best = assign;
    }
    if (opt.firstPlan) stopped = true;
    return;
  }
  int* first = firsts.data() + depth * n;
  int pick = -1;
  float lbSum = 0.f;
  for (size_t j = 0; j < n; ++j) {
    if (assign[j] >= 0) continue;
    int k = first[j];
    const int size = routeCount[j];
    const int inherited = placed >= 0 ? k : -1;
    while (k < size) {
      if (k != inherited && !stopped && (k = skipKnownMisfits(static_cast<int>(j), k, size)) >= size) break;
      if (k == inherited ? fitsPlacedSince(static_cast<int>(j), k, placed) : fitsPlaced(static_cast<int>(j), k))
        break;
      ++k;
      if (stopped) return;
    }
    if (k >= size) return;  // nothing left for ball j
    first[j] = k;
    lbSum += cost[j][k];
    if (pick < 0 || k > first[pick]) pick = static_cast<int>(j);
  }
  const float eps = 1e-4f;
  if (sum + lbSum >= bestCost - eps) return;
  const std::vector<float>& pickCost = cost[pick];
  const float rest = lbSum - pickCost[first[pick]];
  auto over = [&](float routeCost) { return sum + routeCost + rest >= bestCost - eps; };
  for (int c = first[pick]; c < routeCount[pick]; ++c) {
    if (stopped) return;
    if (over(pickCost[c])) break;
    if (c != first[pick] && costsRise[pick]) {
      // The costs rise: from `bound` on every route is over the bound, and the loop ends there.
      const auto from = pickCost.begin() + c;
      const int bound = static_cast<int>(
          std::partition_point(from, pickCost.end(), [&](float x) { return !over(x); }) - pickCost.begin());
      if ((c = skipKnownMisfits(pick, c, bound)) >= bound) break;
    }
    if (!(c == first[pick] ? fitsPlacedKnown(depth) : fitsPlaced(pick, c))) continue;
    assign[pick] = c;
    std::copy(first, first + n, first + n);
    dfs(depth + 1, sum + pickCost[c], pick);
    assign[pick] = -1;
  }
}

}  // namespace tintrail::solver
