/*
 * Builds a level by drawing balls one at a time and keeping only those whose drive stays clear of
 * the drives already accepted. layRoutes sets the ground, deals out the roles and shares one
 * Layout with Placer, which adds a ball, a spot and a route together, so the three lists share an
 * index. Once all balls stand, remakeRoutes drives them again in the full level. Coins come last,
 * and each stays only if the routes can be remade with it. Adding or reordering draws from rng
 * changes the layouts that follow.
 */
#include "generator/route_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tintrail::generator {

using solver::Candidate;
using solver::LevelModel;
using solver::Vec2;

namespace {

constexpr float kGrid = 0.5f;        // balls, spots and bends stand on this grid
constexpr float kCoinGrid = 0.25f;   // coins on this one
constexpr float kEdge = 1.0f;        // balls and spots keep this far inside the ground's edges
constexpr float kBendEdge = 0.5f;    // bends this far
constexpr float kMinTrip = 3.5f;     // shortest straight distance ball to spot
constexpr int kPlaceTries = 60;      // starts and spots tried per ball
constexpr int kBendTries = 48;       // bends tried per detour

// 24 directions from small integer steps, made unit with IEEE-exact
// operations only (no sin or cos, which differ between libraries).
struct Directions {
  Vec2 v[24];
  Directions() {
    const int base[6][2] = {{1, 0}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}};
    int k = 0;
    for (int quarter = 0; quarter < 4; ++quarter)
      for (const auto& b : base) {
        int x = b[0], y = b[1];
        // Each pass turns the step a quarter turn left: (3, 1) becomes (-1, 3), then (-3, -1),
        // then (1, -3).
        for (int q = 0; q < quarter; ++q) {
          int t = x;
          x = -y;
          y = t;
        }
        const float len = std::sqrt(static_cast<float>(x * x + y * y));
        v[k++] = {static_cast<float>(x) / len, static_cast<float>(y) / len};
      }
  }
};
const Directions kDirections;

// + 0 turns a -0 into 0, so the file never says "-0.0".
float snap(float v, float grid) { return std::round(v / grid) * grid + 0.f; }
Vec2 snap(Vec2 p, float grid) { return {snap(p.x, grid), snap(p.y, grid)}; }

// Draws whole grid steps, rounding both limits inward so the point never falls inside the edge
// strip. On a ground 8 wide centred on 0 with edge 1, x runs over steps -6 to 6, which is -3 to 3.
Vec2 gridPoint(GenRandom& rng, const solver::Rect& g, float edge) {
  auto axis = [&](float lo, float hi) {
    const int a = static_cast<int>(std::ceil((lo + edge) / kGrid));
    const int b = static_cast<int>(std::floor((hi - edge) / kGrid));
    return static_cast<float>(rng.between(a, b)) * kGrid;
  };
  return {axis(g.minX(), g.maxX()), axis(g.minY(), g.maxY())};
}

enum class Role { Free, Detour, Crossing };

struct Placer {
  GenRandom& rng;
  const Pieces& pieces;
  Layout& out;
  solver::SolveOptions opt;

  LevelModel& level() { return out.level; }
  float reach() const { return pieces.speed * pieces.frameTime; }
  float contact() const { return 2.f * pieces.ballRadius; }
  float safe() const { return contact() + kPlanMargin; }

  bool safeWithAll(const Candidate& c) const {
    for (const LaidRoute& r : out.routes)
      if (closestApproach(c.traj, r.drive.traj) < safe()) return false;
    return true;
  }
  // Tests real contact at 1.1, not the 1.6 that safe() asks for: a line passing at 1.3 is neither
  // safe nor a meeting, so a Detour ball with such a line is refused.
  bool meetsAny(const Candidate& c) const {
    for (const LaidRoute& r : out.routes)
      if (closestApproach(c.traj, r.drive.traj) <= contact()) return true;
    return false;
  }

  // Room for a ball or a spot at p: apart from the others and off every route's dots.
  bool roomAt(Vec2 p) const {
    const LevelModel& lv = out.level;
    if (!lv.ground->contains(p, kEdge)) return false;
    const float apart = contact() + 0.7f;
    for (const auto& b : lv.balls)
      if (Vec2::distance(p, b.position) < apart) return false;
    for (const auto& s : lv.spots)
      if (Vec2::distance(p, s.position) < apart) return false;
    for (const LaidRoute& r : out.routes)
      for (Vec2 d : r.drive.finger)
        if (Vec2::distance(p, d) < pieces.ballRadius + 0.4f) return false;
    return true;
  }

  // Ends with room for a ball and a spot: a few draws of the cheap geometry
  // before any route is driven.
  bool pickEnds(Role role, Vec2& b, Vec2& s) {
    for (int k = 0; k < 12; ++k)
      if (drawEnds(role, b, s) && Vec2::distance(b, s) >= kMinTrip && roomAt(b) && roomAt(s)) return true;
    return false;
  }

  bool drawEnds(Role role, Vec2& b, Vec2& s) {
    const solver::Rect& g = *level().ground;
    if (role == Role::Free || out.routes.empty()) {
      b = gridPoint(rng, g, kEdge);
      s = gridPoint(rng, g, kEdge);
      return true;
    }
    // Aim the straight line at a point another ball passes: at the same
    // time (a detour is needed) or well before or after (a timed crossing).
    const auto& other = out.routes[static_cast<size_t>(rng.below(static_cast<int>(out.routes.size())))].drive.traj;
    const int last = other.lastFrame();
    if (last < 20) return false;
    // Keeps to the middle of the other drive, away from its ends: with a last frame of 50, f lies
    // from 10 to 40.
    const int f = rng.between(last / 5, last * 4 / 5);
    const Vec2 meet = other.at(f);
    const Vec2 u = kDirections.v[rng.below(24)];
    // The frames this ball takes to reach the meeting point. At 0.1 units a frame, 30 frames put
    // its start 3 units back. A Crossing replaces the value below but still uses up the draw.
    int frames = f + rng.between(-3, 3);
    if (role == Role::Crossing) {
      const int gap = rng.between(20, 40);
      // Arriving early is tried only if at least 25 frames of approach remain. With f 60 and gap
      // 25 the ball arrives at frame 35 or 85; with f 30 only 55 is left.
      frames = f - gap >= 25 && rng.percent(50) ? f - gap : f + gap;
    }
    const float d = reach() * static_cast<float>(frames);
    if (d < 2.f) return false;
    // Snapping moves both ends a little, so the meeting is only approximate and the ends may leave
    // the ground; roomAt and the driven routes decide.
    b = snap(meet - u * d, kGrid);
    s = snap(meet + u * (1.5f + 0.5f * static_cast<float>(rng.between(0, 7))), kGrid);
    return true;
  }

  // Needs the ball and spot already in the level, since makeCandidate is given the ball's index.
  // route is written only on success.
  bool bendRound(int ball, Vec2 b, Vec2 s, LaidRoute& route) {
    const float budget = Vec2::distance(b, s) + 7.f;
    for (int k = 0; k < kBendTries; ++k) {
      const Vec2 w = gridPoint(rng, *level().ground, kBendEdge);
      if (Vec2::distance(w, b) < 1.f || Vec2::distance(w, s) < 1.f) continue;
      if (Vec2::distance(b, w) + Vec2::distance(w, s) > budget) continue;
      Candidate c;
      if (!solver::makeCandidate(level(), ball, {w}, opt, c) || !safeWithAll(c)) continue;
      route.corners = {w};
      route.drive = std::move(c);
      return true;
    }
    return false;
  }

  // Adds the ball and spot before anything is driven and takes both away again on failure, so the
  // next try finds the index free and the lists stay in step.
  bool tryPlace(int ball, Role role) {
    Vec2 b, s;
    if (!pickEnds(role, b, s)) return false;
    const auto color = static_cast<solver::CarColor>(ball);
    const std::string name = solver::colorName(color);
    level().balls.push_back({"Ball " + name, color, b, pieces.ballRadius});
    level().spots.push_back({"Spot " + name, color, s, pieces.spotRadius, ""});
    Candidate straight;
    const bool drawable = solver::makeCandidate(level(), ball, {}, opt, straight);
    LaidRoute route;
    bool ok = false;
    // A Detour counts only when the straight line can be drawn and would hit another ball;
    // otherwise the bend would be needless. A Crossing gets no bend: its straight line must be
    // safe as it is, or the try fails.
    if (role == Role::Detour) {
      ok = drawable && meetsAny(straight) && bendRound(ball, b, s, route);
    } else if (drawable && safeWithAll(straight)) {
      route.drive = std::move(straight);
      ok = true;
    } else if (role == Role::Free) {
      ok = bendRound(ball, b, s, route);
    }
    if (!ok) {
      level().balls.pop_back();
      level().spots.pop_back();
      return false;
    }
    out.routes.push_back(std::move(route));
    return true;
  }

  // A coin that finds no place in 20 tries is skipped, so the level may get fewer than count.
  void placeCoins(int count) {
    for (int k = 0; k < count; ++k)
      for (int t = 0; t < 20; ++t)
        if (tryCoin()) break;
  }

  bool tryCoin() {
    const int n = static_cast<int>(out.routes.size());
    // Coins sit on the detours when there are some: the routes that need thought.
    std::vector<int> bent;
    for (int i = 0; i < n; ++i)
      if (!out.routes[static_cast<size_t>(i)].corners.empty()) bent.push_back(i);
    const int ball = !bent.empty() && rng.percent(60) ? bent[static_cast<size_t>(rng.below(static_cast<int>(bent.size())))]
                                                      : rng.below(n);
    const auto& traj = out.routes[static_cast<size_t>(ball)].drive.traj;
    const int last = traj.lastFrame();
    if (last < 10) return false;
    const Vec2 on = traj.at(rng.between(last / 5, last * 4 / 5));
    const Vec2 c = snap(on + Vec2{static_cast<float>(rng.between(-1, 1)) * kCoinGrid,
                                  static_cast<float>(rng.between(-1, 1)) * kCoinGrid},
                        kCoinGrid);
    const LevelModel& lv = level();
    const float cr = pieces.coinRadius;
    if (!lv.ground->contains(c, cr + 0.5f)) return false;
    for (const auto& b : lv.balls)
      if (Vec2::distance(c, b.position) < pieces.ballRadius + cr + 0.3f) return false;
    for (const auto& s : lv.spots)
      if (Vec2::distance(c, s.position) < pieces.spotRadius + cr + 0.3f) return false;
    for (const auto& o : lv.coins)
      if (Vec2::distance(c, o.position) < 2.f * cr + 0.6f) return false;
    for (const LaidRoute& r : out.routes)
      for (Vec2 w : r.corners)
        if (Vec2::distance(c, w) < cr + 0.6f) return false;
    // remakeRoutes overwrites the drives one by one and may fail halfway, so the whole layout is
    // kept to go back to.
    Layout before = out;
    level().coins.push_back({"Coin " + std::to_string(lv.coins.size() + 1), c, cr});
    if (!remakeRoutes(out)) {
      out = std::move(before);
      return false;
    }
    return true;
  }
};

}  // namespace

// Runs to the end of the longer drive, because a ball still moving can come near one that has
// finished; at() is therefore asked for frames past the shorter drive's last.
float closestApproach(const solver::Trajectory& a, const solver::Trajectory& b) {
  const int last = std::max(a.lastFrame(), b.lastFrame());
  float best = Vec2::distance(a.at(0), b.at(0));
  for (int f = 1; f <= last; ++f) best = std::min(best, Vec2::distance(a.at(f), b.at(f)));
  return best;
}

// Needs at least one ball, and takes the first ball's radius for all. On false the drives may be
// partly replaced, so the caller must drop or restore the layout.
bool remakeRoutes(Layout& layout) {
  const solver::SolveOptions opt;
  const float safe = 2.f * layout.level.balls.front().radius + kPlanMargin;
  for (size_t i = 0; i < layout.routes.size(); ++i) {
    Candidate c;
    if (!solver::makeCandidate(layout.level, static_cast<int>(i), layout.routes[i].corners, opt, c)) return false;
    layout.routes[i].drive = std::move(c);
  }
  for (size_t i = 0; i < layout.routes.size(); ++i)
    for (size_t j = i + 1; j < layout.routes.size(); ++j)
      if (closestApproach(layout.routes[i].drive.traj, layout.routes[j].drive.traj) < safe) return false;
  return true;
}

std::optional<Layout> layRoutes(GenRandom& rng, const Band& band, const Pieces& pieces) {
  Layout out;
  LevelModel& lv = out.level;
  lv.speed = pieces.speed;
  lv.frameTime = pieces.frameTime;
  const int n = rng.between(band.minBalls, band.maxBalls);
  const float w = n <= 2 ? 8.f : n <= 4 ? 9.f : 10.f;
  const float h = n <= 2 ? 11.f : n <= 4 ? 13.f : 14.f;
  lv.ground = solver::Rect{{0.f, -0.5f}, {w, h}};
  lv.groundSpriteSize = lv.ground->size;

  // Which balls detour and which cross in time: never the first, which has
  // no route to meet.
  std::vector<Role> roles(static_cast<size_t>(n), Role::Free);
  std::vector<int> later;
  for (int i = 1; i < n; ++i) later.push_back(i);
  for (int i = static_cast<int>(later.size()) - 1; i > 0; --i) std::swap(later[static_cast<size_t>(i)], later[static_cast<size_t>(rng.below(i + 1))]);
  size_t k = 0;
  // Detours are served first: with 3 balls, 2 detours and 2 crossings, both later balls detour and
  // no crossing is left.
  for (int d = 0; d < band.detours && k < later.size(); ++d) roles[static_cast<size_t>(later[k++])] = Role::Detour;
  for (int c = 0; c < band.crossings && k < later.size(); ++c) roles[static_cast<size_t>(later[k++])] = Role::Crossing;

  Placer placer{rng, pieces, out, {}};
  for (int i = 0; i < n; ++i) {
    bool placed = false;
    for (int t = 0; t < kPlaceTries && !placed; ++t) placed = placer.tryPlace(i, roles[static_cast<size_t>(i)]);
    if (!placed) return std::nullopt;
  }
  // Earlier routes were driven before the later balls and spots stood, so all are checked again in
  // the full level.
  if (!remakeRoutes(out)) return std::nullopt;
  placer.placeCoins(rng.between(band.minCoins, band.maxCoins));
  return out;
}

}  // namespace tintrail::generator
