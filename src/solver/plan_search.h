// The plan search: branch and bound over one route per ball. Each node
// picks the ball with the fewest routes left that fit the balls placed so
// far; the first fitting route of every open ball bounds the cost from
// below. What it finds, and where its limits stop it, is the same on every
// machine (the limits count pair checks and lookups, not time, unless the
// time limit is the one reached).
#pragma once
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "solver/level_model.h"
#include "solver/pair_verdicts.h"
#include "solver/path_candidates.h"
#include "solver/solve_options.h"

namespace tintrail::solver {

// The routes of each ball as one list: its route set, or its drawn path alone.
class RouteLists {
 public:
  void add(const std::vector<Candidate>* list) { lists_.push_back(list); }
  const std::vector<Candidate>& operator[](size_t i) const { return *lists_[i]; }
  size_t size() const { return lists_.size(); }

 private:
  std::vector<const std::vector<Candidate>*> lists_;
};

struct PlanSearch {
  using Clock = std::chrono::steady_clock;

  const LevelModel& level;
  const SolveOptions& opt;
  RouteLists cand;
  std::vector<uint8_t> drawn;  // per ball: its path is given
  size_t n = 0;
  // Per ball, route by route: what the search reads at every node, kept
  // apart from the routes themselves so that running down them stays in cache.
  std::vector<int> routeCount;
  std::vector<std::vector<float>> cost;
  std::vector<std::vector<float>> clearance;  // Candidate::pieceClearance
  // Per ball, a bit per route: its clearance from the pieces keeps the margin.
  std::vector<std::vector<uint64_t>> clearOk;
  // Per ball: its costs rise (so the cost bound, once it holds, holds on).
  std::vector<uint8_t> costsRise;
  std::vector<const uint64_t*> rows;  // scratch of skipKnownMisfits
  PairVerdicts verdicts;              // made on first use
  long long checks = 0;
  long long lookups = 0;
  Clock::time_point started = Clock::now();
  bool stopped = false;
  std::vector<int> assign;
  std::vector<int> best;
  float bestCost = std::numeric_limits<float>::infinity();
  std::vector<long long> fails;  // per pair of balls, i * n + j (i < j)
  // first[j] of every depth, a row each: a node starts from its parent's.
  std::vector<int> firsts;

  PlanSearch(const LevelModel& l, const SolveOptions& o) : level(l), opt(o) {}

  // Once `cand` holds every ball's routes; given[i]: ball i's path is drawn.
  void start(const std::vector<bool>& given);

  // Routes ci of ball i and cj of ball j keep their margin (and the gates'
  // order): checked once, then remembered.
  bool compatible(int i, int ci, int j, int cj);

  // How near a moving piece a ball may come: a drawn path only must not touch.
  float pieceMargin(int j) const { return drawn[j] ? 0.f : opt.ballMargin; }

  // Route cj of ball j keeps its margin from the pieces and fits every placed route.
  bool fitsPlaced(int j, int cj);

  // fitsPlaced(j, cj) when cj is known to fit every placed ball but `placed`:
  // only that pair is looked up. The others' lookups are counted as made,
  // so the limit on lookups stops the search where fitsPlaced would.
  bool fitsPlacedSince(int j, int cj, int placed);

  // fitsPlaced(j, cj) when cj is known to fit every placed ball.
  bool fitsPlacedKnown(size_t depth);

  // From route k of ball j on (up to end): the first route whose fit the
  // verdicts known so far leave open, or that fits outright. The routes
  // skipped are those fitsPlaced turns down on known verdicts alone (the
  // clearance, or a meeting placed route before any unknown one, in its
  // order): no pair is checked for them, and their lookups are counted as
  // fitsPlaced would make them. Where the limit on lookups would stop the
  // search among them, it skips nothing: fitsPlaced finds the place.
  int skipKnownMisfits(int j, int k, int end);

  // first[j] (the row of this depth in `firsts`, a copy of the parent's):
  // index of the first route of ball j that may still fit; each fits every
  // ball placed before `placed`, the ball the parent placed last (-1: none).
  void dfs(size_t depth, float sum, int placed);
};

}  // namespace tintrail::solver
