#include "generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "generator/level_idea.h"
#include "solver/level_reader.h"
#include "piece_layout.h"
#include "safe_coins.h"
#include "solver/level_validator.h"

namespace tintrail::levels {

using solver::Vec2;
using solver::LevelModel;
using solver::Solution;

namespace {

// One instance of every template, read the way levels are read, so the
// generator uses the template's sizes.
LevelModel templateSizes(const std::string& contentDir) {
  nlohmann::json j = {{"children",
                       {{{"prefab", "prefabs/ground.json"}},
                        {{"prefab", "prefabs/ball.json"}, {"position", {0, 0}}},
                        {{"prefab", "prefabs/spot.json"}, {"position", {2, 0}}},
                        {{"prefab", "prefabs/coin.json"}, {"position", {4, 0}}},
                        {{"prefab", "prefabs/switch.json"}, {"position", {6, 0}}}}}};
  return solver::readLevelJson(j, "templates", contentDir);
}

struct Rng {
  std::mt19937_64 g;
  explicit Rng(uint64_t s) : g(s) {}
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
  int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
  bool chance(double p) { return uniform(0.0, 1.0) < p; }
};

// Point on a half-unit grid inside the ground, `edge` from its sides.
Vec2 gridPoint(Rng& r, const solver::Rect& g, float edge) {
  auto axis = [&](float lo, float hi) {
    int a = static_cast<int>(std::ceil((lo + edge) * 2.f)), b = static_cast<int>(std::floor((hi - edge) * 2.f));
    return static_cast<float>(r.pick(a, std::max(a, b))) * 0.5f;
  };
  return {axis(g.minX(), g.maxX()), axis(g.minY(), g.maxY())};
}

bool farFrom(Vec2 p, const std::vector<Vec2>& others, float d) {
  return std::all_of(others.begin(), others.end(), [&](Vec2 o) { return Vec2::distance(p, o) >= d; });
}

// Where two segments cross, if they do.
std::optional<Vec2> crossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  Vec2 r = b - a, s = d - c;
  float den = r.x * s.y - r.y * s.x;
  if (std::fabs(den) < 1e-6f) return std::nullopt;
  Vec2 q = c - a;
  float t = (q.x * s.y - q.y * s.x) / den, u = (q.x * r.y - q.y * r.x) / den;
  if (t < 0.15f || t > 0.85f || u < 0.15f || u > 0.85f) return std::nullopt;
  return a + r * t;
}

constexpr float kCoinEdge = 1.0f;  // coins and ends stand this far inside the ground

std::optional<LevelModel> propose(Rng& r, const LevelModel& sizes, int n, int coins, double cross) {
  LevelModel lv;
  lv.speed = sizes.speed;
  lv.frameTime = sizes.frameTime;
  float w = n <= 2 ? 8.f : n <= 4 ? 9.f : 10.f;
  float h = n <= 2 ? 11.f : n <= 4 ? 13.f : 14.f;
  lv.ground = solver::Rect{{0.f, -0.5f}, {w, h}};
  lv.groundSpriteSize = lv.ground->size;
  const float br = sizes.balls[0].radius, sr = sizes.spots[0].radius, cr = sizes.coins[0].radius;
  const float edge = kCoinEdge, apart = 2.f * br + 0.7f;
  std::vector<Vec2> used;
  // Colours in a fixed order so early levels use the same few.
  for (int i = 0; i < n; ++i) {
    auto color = static_cast<solver::CarColor>(i);
    Vec2 b, s;
    bool ok = false;
    for (int t = 0; t < 200 && !ok; ++t) {
      b = gridPoint(r, *lv.ground, edge);
      if (!farFrom(b, used, apart)) continue;
      if (r.chance(cross)) {
        // Across the middle from the ball: paths that meet.
        Vec2 m{-b.x + static_cast<float>(r.pick(-2, 2)) * 0.5f, 2.f * lv.ground->center.y - b.y + static_cast<float>(r.pick(-2, 2)) * 0.5f};
        s = {std::clamp(m.x, lv.ground->minX() + edge, lv.ground->maxX() - edge),
             std::clamp(m.y, lv.ground->minY() + edge, lv.ground->maxY() - edge)};
      } else {
        s = gridPoint(r, *lv.ground, edge);
      }
      std::vector<Vec2> withB = used;
      withB.push_back(b);
      ok = farFrom(s, withB, apart) && Vec2::distance(b, s) >= 3.5f;
    }
    if (!ok) return std::nullopt;
    used.push_back(b);
    used.push_back(s);
    const char* cn = solver::colorName(color);
    lv.balls.push_back({std::string("Ball ") + cn, color, b, br});
    lv.spots.push_back({std::string("Spot ") + cn, color, s, sr, ""});
  }
  // Coins where two straight paths cross (tempting, and risky), else on a path.
  std::vector<Vec2> spots;
  for (int k = 0; k < coins; ++k) {
    std::vector<Vec2> options;
    for (size_t i = 0; i < lv.balls.size(); ++i)
      for (size_t j = i + 1; j < lv.balls.size(); ++j)
        if (auto x = crossing(lv.balls[i].position, lv.spots[i].position, lv.balls[j].position, lv.spots[j].position))
          options.push_back(*x);
    if (options.empty() || r.chance(0.3)) {
      int i = r.pick(0, n - 1);
      float t = static_cast<float>(r.uniform(0.3, 0.7));
      Vec2 side{static_cast<float>(r.uniform(-1.2, 1.2)), static_cast<float>(r.uniform(-1.2, 1.2))};
      options.push_back(lv.balls[i].position + (lv.spots[i].position - lv.balls[i].position) * t + side);
    }
    Vec2 c = options[static_cast<size_t>(r.pick(0, static_cast<int>(options.size()) - 1))];
    c = {std::round(c.x * 4.f) / 4.f, std::round(c.y * 4.f) / 4.f};
    if (!lv.ground->contains(c, edge) || !farFrom(c, used, br + cr + 0.5f) || !farFrom(c, spots, 1.2f)) continue;
    spots.push_back(c);
    lv.coins.push_back({"Coin " + std::to_string(lv.coins.size() + 1), c, cr});
  }
  if (!solver::validateLevel(lv).empty()) return std::nullopt;
  return lv;
}

}  // namespace

std::optional<Generated> generateLevel(const GenerateOptions& opt, const std::string& contentDir, std::string* why) {
  LevelModel sizes = templateSizes(contentDir);
  Rng r(opt.seed);
  int n = opt.balls > 0 ? opt.balls : std::clamp(1 + static_cast<int>(opt.difficulty / 2.5), 1, 7);
  n = std::clamp(n, 1, solver::kColorCount);
  int coins = opt.coins >= 0 ? opt.coins : opt.difficulty < 2 ? 0 : std::min(3, 1 + static_cast<int>(opt.difficulty / 5));
  double cross = std::clamp(opt.difficulty / 12.0, 0.0, 0.8);
  const bool one = opt.proposal >= 0;
  solver::SolveOptions so;
  // One proposal asked for by its place is proved without the clock, so it
  // comes out the same under any load (the pair-check cap bounds it).
  so.timeLimitSeconds = one ? 1e9 : 1.0;
  so.maxChecks = 600'000;
  std::optional<Generated> best;
  std::string refused;
  int tries = 0;
  const int last = one ? opt.proposal + 1 : opt.tries;
  for (; tries < last; ++tries) {
    // Every proposal draws from the stream whether or not it is kept, so a
    // proposal's place names it whatever the solver makes of the others.
    auto lv = propose(r, sizes, n, coins, cross);
    if (!lv) continue;
    if (!opt.piece.empty() && !addPieces(r.g, *lv, opt.piece, opt.pieces, sizes.switches[0].radius)) continue;
    if (one && tries != opt.proposal) continue;
    if (!opt.piece.empty()) {
      if (!solver::validateLevel(*lv).empty()) continue;
      // Proved with a hand's margin: the hint's rule.
      solver::SolveOptions wide = so;
      wide.ballMargin = opt.proofMargin;
      wide.firstPlan = true;
      if (!solver::solveLevel(*lv, wide).solved) continue;
      // Every coin on the way of one safe plan: the three stars in reach.
      if (!placeCoinsOnSafePlan(*lv, opt.proofMargin, kCoinEdge, &refused)) continue;
    }
    Solution s = solver::solveLevel(*lv, so);
    if (!s.solved || !s.optimal || s.detours < opt.minDetours) continue;
    double miss = std::fabs(s.difficulty - opt.difficulty);
    if (!best || miss < std::fabs(best->solution.difficulty - opt.difficulty)) best = Generated{*lv, s, tries + 1, tries};
    if (miss <= opt.tolerance) break;
  }
  if (!best) {
    if (why)
      *why = one ? "proposal " + std::to_string(opt.proposal) + " could not be proved" + (refused.empty() ? "" : ": " + refused)
                 : "no proposal in " + std::to_string(opt.tries) + " tries could be proved";
    return std::nullopt;
  }
  best->tries = tries;
  best->level.name = opt.name;
  best->level.idea = describeIdea(best->level, best->solution);
  return best;
}

int crossingsInSpace(const LevelModel& level, const Solution& sol) { return generator::crossingsInSpace(level, sol); }

std::string describeIdea(const LevelModel& level, const Solution& sol) { return generator::describeIdea(level, sol); }

}  // namespace tintrail::levels
