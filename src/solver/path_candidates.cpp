#include "solver/path_candidates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/portable_trig.h"

namespace tintrail::solver {

namespace {

// Within a wall's clearance no dot is laid, and no leg of a path passes.
bool clearOfWalls(const LevelModel& level, Vec2 p, float extra) {
  for (const auto& w : level.walls)
    if (w.shape.distance(p) <= w.clearance + extra) return false;
  return true;
}

bool legClear(const LevelModel& level, Vec2 a, Vec2 b, float extra) {
  for (const auto& w : level.walls)
    if (w.shape.segmentDistance(a, b) <= w.clearance + extra) return false;
  return true;
}

// Room between a ball of radius r at p and a shape: at or below 0 they touch.
float gap(const Shape& s, Vec2 p, float r) { return s.distance(p) - r - (s.kind == Shape::Box ? kPolygonSkin : 0.f); }

// Where a finger move lays a dot: over the ground and over nothing else.
bool dotLands(const LevelModel& level, Vec2 p, const SolveOptions& opt) {
  if (!level.ground || !level.ground->contains(p, opt.groundMargin)) return false;
  if (!clearOfWalls(level, p, opt.pointMargin)) return false;
  auto clear = [&](Vec2 c, float r) { return Vec2::distance(p, c) > r + opt.pointMargin; };
  for (const auto& b : level.balls)
    if (!clear(b.position, b.radius)) return false;
  for (const auto& s : level.spots)
    if (!clear(s.position, s.radius)) return false;
  for (const auto& c : level.coins)
    if (!clear(c.position, c.radius)) return false;
  for (const auto& w : level.switches)
    if (!clear(w.position, w.radius)) return false;
  return true;
}

// Shortest ways between points around the walls, through points just
// outside their corners (a disc: eight points around it).
class WallGraph {
 public:
  WallGraph(const LevelModel& level, const SolveOptions& opt) : level_(level), extra_(opt.pointMargin) {
    if (level.walls.empty()) return;
    for (const auto& w : level.walls) {
      const float d = w.clearance + opt.pointMargin + 0.1f;
      if (w.shape.kind == Shape::Box) {
        for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
          Vec2 local{c.x * (w.shape.half.x + d), c.y * (w.shape.half.y + d)};
          add(w.shape.center + turn(local, w.shape.angle), opt);
        }
      } else {
        const float r = (w.shape.radius + d) / sinCosDegrees(22.5f).cos;
        for (int k = 0; k < 8; ++k) {
          float a = static_cast<float>(k) * 45.f;
          add(w.shape.center + turn({r, 0.f}, a), opt);
        }
      }
    }
    const size_t n = nodes_.size();
    const float inf = std::numeric_limits<float>::infinity();
    dist_.assign(n * n, inf);
    next_.assign(n * n, -1);
    for (size_t i = 0; i < n; ++i) {
      dist_[i * n + i] = 0.f;
      next_[i * n + i] = static_cast<int>(i);
      for (size_t j = i + 1; j < n; ++j)
        if (legClear(level_, nodes_[i], nodes_[j], extra_)) {
          float d = Vec2::distance(nodes_[i], nodes_[j]);
          dist_[i * n + j] = dist_[j * n + i] = d;
          next_[i * n + j] = static_cast<int>(j);
          next_[j * n + i] = static_cast<int>(i);
        }
    }
    for (size_t k = 0; k < n; ++k)
      for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
          if (dist_[i * n + k] + dist_[k * n + j] < dist_[i * n + j]) {
            dist_[i * n + j] = dist_[i * n + k] + dist_[k * n + j];
            next_[i * n + j] = next_[i * n + k];
          }
  }

  // The bends of the shortest way from a to b (none when the leg is clear);
  // false when the walls leave no way.
  bool way(Vec2 a, Vec2 b, std::vector<Vec2>& bends, float* length = nullptr) const {
    if (legClear(level_, a, b, extra_)) {
      if (length) *length = Vec2::distance(a, b);
      return true;
    }
    const size_t n = nodes_.size();
    std::vector<size_t> from, to;
    for (size_t i = 0; i < n; ++i) {
      if (legClear(level_, a, nodes_[i], extra_)) from.push_back(i);
      if (legClear(level_, nodes_[i], b, extra_)) to.push_back(i);
    }
    float best = std::numeric_limits<float>::infinity();
    size_t bu = 0, bv = 0;
    for (size_t u : from)
      for (size_t v : to) {
        float d = Vec2::distance(a, nodes_[u]) + dist_[u * n + v] + Vec2::distance(nodes_[v], b);
        if (d < best) {
          best = d;
          bu = u;
          bv = v;
        }
      }
    if (!std::isfinite(best)) return false;
    for (size_t u = bu;; u = static_cast<size_t>(next_[u * n + bv])) {
      bends.push_back(nodes_[u]);
      if (u == bv) break;
    }
    if (length) *length = best;
    return true;
  }

 private:
  static Vec2 turn(Vec2 v, float degrees) { return turned(v, degrees); }
  void add(Vec2 p, const SolveOptions& opt) {
    if (dotLands(level_, p, opt)) nodes_.push_back(p);
  }
  const LevelModel& level_;
  float extra_;
  std::vector<Vec2> nodes_;
  std::vector<float> dist_;
  std::vector<int> next_;
};

// The switch frame and the room left from the moving pieces, for a route.
void measurePieces(const LevelModel& level, int ball, Candidate& c, float parked) {
  const BallModel& b = level.balls[ball];
  c.switchFrame = -1;
  if (int w = level.switchOf(b.color); w >= 0) {
    const SwitchModel& sw = level.switches[w];
    for (size_t f = 0; f < c.traj.pos.size(); ++f)
      if (overTrigger(c.traj.pos[f], b.radius, sw.position, sw.radius)) {
        c.switchFrame = static_cast<int>(f);
        break;
      }
  }
  c.pieceClearance = parked;
  for (size_t f = 0; f < c.traj.pos.size(); ++f) {
    Vec2 p = c.traj.pos[f];
    const int frame = static_cast<int>(f);
    for (const auto& s : level.sweepers) c.pieceClearance = std::min(c.pieceClearance, gap(s.at(frame, level.frameTime), p, b.radius));
    for (const auto& g : level.gates)
      if (g.color == b.color || level.ballOf(g.color) < 0)
        c.pieceClearance = std::min(
            c.pieceClearance, gap(g.at(frame, g.color == b.color ? c.switchFrame : -1, level.frameTime), p, b.radius));
  }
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
                   float parked, Candidate& out, std::string* why);

float parkedClearance(const LevelModel& level, int ball) {
  const BallModel& b = level.balls[ball];
  int si = level.spotOf(b.color);
  if (si < 0) return 1e9f;
  Vec2 p = level.spots[si].position;
  float best = 1e9f;
  for (const auto& s : level.sweepers) {
    float per = s.track == SweeperModel::Line ? 2.f * s.travel.magnitude() / std::fabs(s.speed) : 360.f / std::fabs(s.speed);
    int frames = std::isfinite(per) ? std::min(4000, static_cast<int>(std::ceil(per / level.frameTime)) + 1) : 1;
    for (int k = 0; k <= frames; ++k) best = std::min(best, gap(s.at(k, level.frameTime), p, b.radius));
  }
  for (const auto& g : level.gates) {
    int frames = static_cast<int>(std::ceil(g.openTime / level.frameTime)) + 1;
    for (int k = 0; k <= frames; ++k) best = std::min(best, gap(g.at(k, 0, level.frameTime), p, b.radius));
  }
  return best;
}



bool makeCandidate(const LevelModel& level, int ball, const std::vector<Vec2>& corners, const SolveOptions& opt,
                   Candidate& out, std::string* why) {
  return makeCandidate(level, ball, corners, opt, parkedClearance(level, ball), out, why);
}

bool makeCandidate(const LevelModel& level, int ball, const std::vector<Vec2>& corners, const SolveOptions& opt,
                   float parked, Candidate& out, std::string* why) {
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
    bool legsClear = true;
    for (size_t k = 0; k < path.size() && legsClear; ++k)
      legsClear = legClear(level, k == 0 ? b.position : path[k - 1], path[k], opt.pointMargin);
    if (!legsClear) {
      if (why) *why = "a leg passes too near a wall";
      continue;
    }
    out.traj = driveTrajectory(level, b.position, path);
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
  // Its own switch, likewise: clearly pressed or clearly missed.
  if (int w = level.switchOf(b.color); w >= 0) {
    const SwitchModel& sw = level.switches[w];
    float need = b.radius + sw.radius, best = 1e9f;
    for (Vec2 p : out.traj.pos) best = std::min(best, Vec2::distance(p, sw.position));
    if (std::fabs(best - need) < opt.coinMargin) {
      if (why) *why = "grazes its switch";
      return false;
    }
  }
  measurePieces(level, ball, out, parked);
  // Touching a moving piece is never a route; how near one may come is the
  // search's margin.
  if (out.pieceClearance <= 0.f) {
    if (why) *why = "meets a sweeper or a gate";
    return false;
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
  out.traj = driveTrajectory(level, b.position, path);
  out.length = out.cost = pathLength(b.position, path);
  fitBox(out);
  measurePieces(level, ball, out, parkedClearance(level, ball));
  return out;
}

bool clearOfGates(const LevelModel& level, const Candidate& mover, int moverBall, CarColor opener, int switchFrame,
                  float margin) {
  const float r = level.balls[moverBall].radius;
  for (const auto& g : level.gates) {
    if (g.color != opener) continue;
    Vec2 lo = g.sweptLo(), hi = g.sweptHi();
    const float need = r + margin + kPolygonSkin;
    if (lo.x - need > mover.boxMax.x || mover.boxMin.x - need > hi.x || lo.y - need > mover.boxMax.y ||
        mover.boxMin.y - need > hi.y)
      continue;
    for (size_t f = 0; f < mover.traj.pos.size(); ++f)
      if (gap(g.at(static_cast<int>(f), switchFrame, level.frameTime), mover.traj.pos[f], r) <= margin) return false;
  }
  return true;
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
  const WallGraph walls(level, opt);
  const float parked = parkedClearance(level, ball);
  float direct = Vec2::distance(start, goal);
  std::vector<Vec2> straight;
  if (!walls.way(start, goal, straight, &direct)) {
    if (why) *why = "the walls leave no way to its spot";
    return out;
  }
  std::string firstWhy;

  // A route through the given points, each leg the shortest way round the walls.
  auto tryRoute = [&](const std::vector<Vec2>& via) {
    std::vector<Vec2> corners;
    Vec2 from = start;
    for (Vec2 p : via) {
      if (!walls.way(from, p, corners)) return;
      corners.push_back(p);
      from = p;
    }
    if (!walls.way(from, goal, corners)) return;
    Candidate c;
    std::string w;
    if (makeCandidate(level, ball, corners, opt, parked, c, &w)) {
      c.direct = via.empty();  // the straight line, or the shortest way round the walls
      out.push_back(std::move(c));
    }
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
