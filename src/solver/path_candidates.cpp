#include "solver/path_candidates.h"

#include <algorithm>
#include <cmath>

namespace tintrail::solver {

namespace {

// Where a finger move lays a dot: over the ground and over nothing else.
bool dotLands(const LevelModel& level, Vec2 p, const SolveOptions& opt) {
  if (!level.ground || !level.ground->contains(p, opt.groundMargin)) return false;
  auto clear = [&](Vec2 c, float r) { return Vec2::distance(p, c) > r + opt.pointMargin; };
  for (const auto& b : level.balls)
    if (!clear(b.position, b.radius)) return false;
  for (const auto& s : level.spots)
    if (!clear(s.position, s.radius)) return false;
  for (const auto& c : level.coins)
    if (!clear(c.position, c.radius)) return false;
  return true;
}

Vec2 snapped(Vec2 p, float grid) {
  if (grid <= 0.f) return p;
  return {std::round(p.x / grid) * grid, std::round(p.y / grid) * grid};
}

// Finger points for the route start → corners → spot, shifted by `nudge`.
bool layDots(const LevelModel& level, const std::vector<Vec2>& nodes, const SolveOptions& opt, Vec2 nudge,
             std::vector<Vec2>& finger, std::string* why) {
  finger.clear();
  std::vector<char> isCorner;
  for (size_t k = 0; k + 1 < nodes.size(); ++k) {
    Vec2 a = nodes[k], b = nodes[k + 1];
    float len = Vec2::distance(a, b);
    int inner = opt.dotStep > 0.f ? std::max(0, static_cast<int>(std::floor(len / opt.dotStep)) - 1) : 0;
    for (int q = 1; q <= inner; ++q) {
      Vec2 p = snapped(a + (b - a) * (static_cast<float>(q) / static_cast<float>(inner + 1)) + nudge, opt.snap);
      if (!dotLands(level, p, opt)) continue;  // the game lays none there either
      if (!finger.empty() && Vec2::distance(p, finger.back()) < opt.dotSpacing) continue;
      finger.push_back(p);
      isCorner.push_back(0);
    }
    if (k + 2 < nodes.size()) {  // b is a bend
      Vec2 c = snapped(b + nudge, opt.snap);
      if (!dotLands(level, c, opt)) {
        if (why) *why = "a bend lies where no dot can be laid";
        return false;
      }
      while (!finger.empty() && Vec2::distance(c, finger.back()) < opt.dotSpacing) {
        if (isCorner.back()) {
          if (why) *why = "two bends too close together";
          return false;
        }
        finger.pop_back();
        isCorner.pop_back();
      }
      finger.push_back(c);
      isCorner.push_back(1);
    }
  }
  return true;
}

void fitBox(Candidate& c) {
  c.boxMin = c.boxMax = c.traj.pos.front();
  for (Vec2 p : c.traj.pos) {
    c.boxMin = {std::min(c.boxMin.x, p.x), std::min(c.boxMin.y, p.y)};
    c.boxMax = {std::max(c.boxMax.x, p.x), std::max(c.boxMax.y, p.y)};
  }
}

}  // namespace

bool makeCandidate(const LevelModel& level, int ball, const std::vector<Vec2>& corners, const SolveOptions& opt,
                   Candidate& out, std::string* why) {
  const BallModel& b = level.balls[ball];
  int si = level.spotOf(b.color);
  if (si < 0) {
    if (why) *why = "no spot of its colour";
    return false;
  }
  const SpotModel& spot = level.spots[si];
  std::vector<Vec2> nodes{b.position};
  nodes.insert(nodes.end(), corners.begin(), corners.end());
  nodes.push_back(spot.position);

  // A landing on a frame boundary would let a rounding error of a point
  // shift the whole drive by a frame: shift the points by a pixel instead.
  static const Vec2 kNudges[] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}};
  bool found = false;
  for (Vec2 n : kNudges) {
    if (opt.snap <= 0.f && !(n == Vec2{0, 0})) break;
    if (!layDots(level, nodes, opt, n * opt.snap, out.finger, why)) continue;
    std::vector<Vec2> path = out.finger;
    path.push_back(spot.position);
    out.traj = driveTrajectory(b.position, path, level.speed, level.frameTime);
    if (out.traj.landingSlack >= opt.landingSlack) {
      found = true;
      out.length = pathLength(b.position, path);
      break;
    }
    if (why) *why = "every variant lands on a frame boundary";
  }
  if (!found) return false;

  // Near its own spot only on the final approach: once within reach it stays
  // within, so the spot is parked once, at the end.
  const float parkR = b.radius + spot.radius;
  bool nearSeen = false, inSeen = false;
  for (Vec2 p : out.traj.pos) {
    float d = Vec2::distance(p, spot.position);
    bool near = d < parkR + opt.spotMargin, in = d < parkR;
    if ((nearSeen && !near) || (inSeen && !in)) {
      if (why) *why = "passes its own spot before the end";
      return false;
    }
    nearSeen |= near;
    inSeen |= in;
  }

  // Coins: clearly taken or clearly missed.
  out.coins.clear();
  for (size_t c = 0; c < level.coins.size(); ++c) {
    float need = b.radius + level.coins[c].radius, best = 1e9f;
    for (Vec2 p : out.traj.pos) best = std::min(best, Vec2::distance(p, level.coins[c].position));
    if (std::fabs(best - need) < opt.coinMargin) {
      if (why) *why = "grazes a coin";
      return false;
    }
    if (best < need) out.coins.push_back(static_cast<int>(c));
  }

  out.corners = corners;
  out.direct = corners.empty();
  out.cost = out.length - opt.coinBonus * static_cast<float>(out.coins.size());
  fitBox(out);
  return true;
}

Candidate drawnCandidate(const LevelModel& level, int ball, const std::vector<Vec2>& dots) {
  const BallModel& b = level.balls[ball];
  Candidate out;
  out.finger = dots;
  std::vector<Vec2> path = dots;
  int si = level.spotOf(b.color);
  if (si >= 0) path.push_back(level.spots[si].position);
  if (path.empty()) path.push_back(b.position);
  out.traj = driveTrajectory(b.position, path, level.speed, level.frameTime);
  out.length = out.cost = pathLength(b.position, path);
  fitBox(out);
  return out;
}

std::vector<Candidate> buildCandidates(const LevelModel& level, int ball, const SolveOptions& opt, std::string* why) {
  std::vector<Candidate> out;
  if (!level.ground) {
    if (why) *why = "no ground";
    return out;
  }
  const BallModel& b = level.balls[ball];
  int si = level.spotOf(b.color);
  if (si < 0) {
    if (why) *why = "no spot of its colour";
    return out;
  }
  Vec2 start = b.position, goal = level.spots[si].position;
  float direct = Vec2::distance(start, goal);
  std::string firstWhy;

  auto tryRoute = [&](std::vector<Vec2> corners) {
    Candidate c;
    std::string w;
    if (makeCandidate(level, ball, corners, opt, c, &w))
      out.push_back(std::move(c));
    else if (firstWhy.empty())
      firstWhy = w;
  };
  auto grid = [&](float step) {
    std::vector<Vec2> pts;
    if (step <= 0.f) return pts;
    const Rect& g = *level.ground;
    float x0 = std::ceil((g.minX() + opt.groundMargin) / step) * step;
    float y0 = std::ceil((g.minY() + opt.groundMargin) / step) * step;
    for (int iy = 0; y0 + static_cast<float>(iy) * step <= g.maxY() - opt.groundMargin + 1e-4f; ++iy)
      for (int ix = 0; x0 + static_cast<float>(ix) * step <= g.maxX() - opt.groundMargin + 1e-4f; ++ix) {
        Vec2 p{x0 + static_cast<float>(ix) * step, y0 + static_cast<float>(iy) * step};
        if (dotLands(level, p, opt)) pts.push_back(p);
      }
    return pts;
  };
  auto withinBudget = [&](float len) { return len <= direct + opt.maxExtraLength; };

  tryRoute({});
  for (Vec2 w : grid(opt.bendStep))
    if (withinBudget(Vec2::distance(start, w) + Vec2::distance(w, goal))) tryRoute({w});

  std::vector<Vec2> near;
  for (Vec2 p : grid(opt.loopStep))
    if (Vec2::distance(p, start) <= opt.loopRadius) near.push_back(p);
  for (Vec2 p : near)
    for (Vec2 q : near)
      if (Vec2::distance(p, q) >= opt.dotSpacing) tryRoute({p, q});

  std::vector<Vec2> coarse = grid(opt.twoBendStep);
  for (Vec2 p : coarse)
    for (Vec2 q : coarse)
      if (Vec2::distance(p, q) >= opt.dotSpacing &&
          withinBudget(Vec2::distance(start, p) + Vec2::distance(p, q) + Vec2::distance(q, goal)))
        tryRoute({p, q});

  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& c) {
    if (a.cost != c.cost) return a.cost < c.cost;
    return a.corners.size() < c.corners.size();
  });
  if (out.empty() && why) *why = firstWhy.empty() ? "no drawable route" : "no drawable route: " + firstWhy;
  return out;
}

}  // namespace tintrail::solver
