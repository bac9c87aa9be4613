#include "generator/piece_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solver/level_validator.h"

namespace tintrail::generator {

using solver::LevelModel;
using solver::Shape;
using solver::Vec2;

namespace {

constexpr float kPieceGrid = 0.25f;  // pieces stand, and are sized, on this grid
constexpr int kPieceTries = 12;      // tries per piece (each scans many places)
constexpr float kWallRoom = 0.1f;    // a laid route passes a wall this much wider than its clearance
constexpr float kSwitchRadius = 0.35f;  // prefabs/switch.json trigger
constexpr float kOpenTime = 0.5f;       // prefabs/gate.json
constexpr float kThick = 0.4f;          // bars: sweepers and gates

float snap(float v) { return std::round(v / kPieceGrid) * kPieceGrid + 0.f; }
Vec2 snap(Vec2 p) { return {snap(p.x), snap(p.y)}; }

Shape box(Vec2 center, Vec2 size, float angle = 0.f) {
  Shape s;
  s.center = center;
  s.half = size * 0.5f;
  s.angle = angle;
  return s;
}

bool onGround(const LevelModel& lv, Vec2 lo, Vec2 hi, float margin) {
  return lv.ground->contains(lo, margin) && lv.ground->contains(hi, margin);
}

struct PiecePlacer {
  GenRandom& rng;
  Layout& out;

  LevelModel& level() { return out.level; }
  int balls() const { return static_cast<int>(out.routes.size()); }
  float radius() const { return out.level.balls.front().radius; }
  const solver::Trajectory& traj(int i) const { return out.routes[static_cast<size_t>(i)].drive.traj; }

  // Start, dots and spot of a laid route: the legs its ball drives.
  std::vector<Vec2> stops(int i) const {
    std::vector<Vec2> p{out.level.balls[static_cast<size_t>(i)].position};
    for (Vec2 d : out.routes[static_cast<size_t>(i)].drive.finger) p.push_back(d);
    p.push_back(out.level.spots[static_cast<size_t>(i)].position);
    return p;
  }

  // A frame in the middle part of a route, and whether its ball drives
  // mostly along x there.
  int midFrame(int i, int fromPart, int toPart) {
    const int last = traj(i).lastFrame();
    return rng.between(last * fromPart / 8, last * toPart / 8);
  }
  bool alongX(int i, int f) const {
    const Vec2 d = traj(i).at(f + 2) - traj(i).at(std::max(0, f - 2));
    return std::fabs(d.x) >= std::fabs(d.y);
  }

  // Keeps the level as it was before a piece when the piece spoils the plan.
  bool settle(const Layout& before) {
    if (remakeRoutes(out) && clearOfMovingPieces(out, kPlanMargin) && solver::validateLevel(out.level).empty())
      return true;
    out = before;
    return false;
  }

  // Room for a static piece: every laid leg passes it wide of the wall
  // clearance, the balls, spots and coins stand clear of it.
  bool wallRoom(const Shape& s, float clearance) const {
    const LevelModel& lv = out.level;
    if (!onGround(lv, s.lo(), s.hi(), 0.25f)) return false;
    for (int i = 0; i < balls(); ++i) {
      const std::vector<Vec2> p = stops(i);
      for (size_t k = 0; k + 1 < p.size(); ++k)
        if (s.segmentDistance(p[k], p[k + 1]) <= clearance + kWallRoom) return false;
    }
    for (const auto& b : lv.balls)
      if (s.distance(b.position) <= b.radius + clearance + kWallRoom) return false;
    for (const auto& sp : lv.spots)
      if (s.distance(sp.position) <= radius() + clearance + kWallRoom) return false;
    for (const auto& c : lv.coins)
      if (s.distance(c.position) <= c.radius + kWallRoom) return false;
    for (const auto& w : lv.switches)
      if (s.distance(w.position) <= w.radius + kWallRoom) return false;
    return true;
  }

  // A wall across the straight line of a ball whose route bends (so the
  // straight line is shut twice over), or else beside a route, where the
  // routes leave it room: the places are scanned, one is drawn.
  bool tryWall() {
    Shape sh;
    if (rng.percent(30)) {
      sh.kind = Shape::Disc;
      sh.radius = 0.25f * static_cast<float>(rng.between(2, 3));
    } else {
      // One draw a statement: the order in which a call's arguments are
      // worked out is the compiler's, and differs between native and browser.
      const float length = 0.5f * static_cast<float>(rng.between(2, 4));
      const float angle = 15.f * static_cast<float>(rng.between(0, 11));
      sh = box({}, {length, 0.5f}, angle);
    }
    const float clearance = 0.6f;
    std::vector<Vec2> places;
    for (int i = 0; i < balls(); ++i) {
      if (out.routes[static_cast<size_t>(i)].corners.empty()) continue;
      const Vec2 b = level().balls[static_cast<size_t>(i)].position, s = level().spots[static_cast<size_t>(i)].position;
      for (int k = 0; k <= 10; ++k) {
        const Vec2 at = snap(b + (s - b) * (0.25f + 0.05f * static_cast<float>(k)));
        if (wallRoom(sh.movedTo(at, sh.angle), clearance)) places.push_back(at);
      }
    }
    if (places.empty()) {
      // Beside a route: room for the wall, and a route within a unit of that room.
      const solver::Rect& g = *level().ground;
      for (float y = g.minY() + 1.f; y <= g.maxY() - 1.f; y += 0.5f)
        for (float x = g.minX() + 1.f; x <= g.maxX() - 1.f; x += 0.5f) {
          const Shape at = sh.movedTo({x, y}, sh.angle);
          if (wallRoom(at, clearance) && !wallRoom(at, clearance + 1.f)) places.push_back(at.center);
        }
    }
    if (places.empty()) return false;
    sh.center = places[static_cast<size_t>(rng.below(static_cast<int>(places.size())))];
    const Layout before = out;
    level().walls.push_back({"Wall " + std::to_string(level().walls.size() + 1), sh, clearance});
    return settle(before);
  }

  // Mud or boost over a stretch of a route.
  bool tryZone() {
    const int i = rng.below(balls());
    const Vec2 at = snap(traj(i).at(midFrame(i, 2, 6)));
    const Vec2 size{0.5f * static_cast<float>(rng.between(3, 5)), 0.5f * static_cast<float>(rng.between(3, 5))};
    const bool mud = rng.percent(50);
    solver::ZoneModel z{std::string(mud ? "Mud " : "Boost ") + std::to_string(level().zones.size() + 1), box(at, size),
                        mud ? 0.5f : 2.f};
    if (!onGround(level(), z.shape.lo(), z.shape.hi(), 0.f)) return false;
    const Layout before = out;
    level().zones.push_back(z);
    return settle(before);
  }

  // Whether a moving piece, added to the level, leaves the laid drives the
  // margin at every frame and every parked ball its margin for good: the
  // cheap check before the routes are made again.
  bool movingRoom(const LevelModel& lv) const {
    const float need = kPlanMargin + 0.05f;
    int frames = 0;
    for (int i = 0; i < balls(); ++i) {
      frames = std::max(frames, traj(i).lastFrame());
      if (solver::parkedClearance(lv, i) < need) return false;
    }
    auto gap = [&](const Shape& sh, Vec2 p) { return sh.distance(p) - radius() - solver::kPolygonSkin; };
    std::vector<int> pressed(lv.switches.size(), -1);
    for (size_t w = 0; w < lv.switches.size(); ++w) {
      const int opener = lv.ballOf(lv.switches[w].color);
      for (int f = 0; opener >= 0 && f <= traj(opener).lastFrame() && pressed[w] < 0; ++f)
        if (Vec2::distance(traj(opener).at(f), lv.switches[w].position) < radius() + lv.switches[w].radius) pressed[w] = f;
      if (pressed[w] < 0) return false;
    }
    for (int f = 0; f <= frames; ++f)
      for (int i = 0; i < balls(); ++i) {
        const Vec2 p = traj(i).at(f);
        for (const auto& sw : lv.sweepers)
          if (gap(sw.at(f, lv.frameTime), p) < need) return false;
        for (const auto& g : lv.gates)
          if (gap(g.at(f, pressed[static_cast<size_t>(lv.switchOf(g.color))], lv.frameTime), p) < need) return false;
      }
    return true;
  }

  // A bar on a track across a route, or turning in place beside it. Its
  // phase (where on the track it starts, or its starting angle) and speed
  // are the first of a few that keep clear of every laid drive.
  bool trySweeper(bool turning) {
    const int i = rng.below(balls());
    const int f = midFrame(i, 2, 6);
    const Vec2 on = traj(i).at(f);
    const bool x = alongX(i, f);
    solver::SweeperModel s;
    s.name = "Sweeper " + std::to_string(level().sweepers.size() + 1);
    const solver::Rect& g = *level().ground;
    std::vector<solver::SweeperModel> options;
    if (!turning) {
      // Across the route: up and down for a ball driving along x, the bar
      // across its track.
      const Vec2 axis = x ? Vec2{0.f, 1.f} : Vec2{1.f, 0.f};
      const float len = 0.5f * static_cast<float>(rng.between(5, 9));
      const float bar = 0.25f * static_cast<float>(rng.between(5, 7));
      const float sign = rng.percent(50) ? 1.f : -1.f;
      s.track = solver::SweeperModel::Line;
      s.travel = axis * (len * sign) + Vec2{};  // + 0 turns a −0 into 0
      const int steps = static_cast<int>(len * 2.f);
      const int first = rng.below(steps + 1);
      for (int k = 0; k <= steps; ++k) {
        const float back = 0.5f * static_cast<float>((first + k) % (steps + 1));
        s.shape = box(snap(on - axis * (back * sign)), x ? Vec2{bar, kThick} : Vec2{kThick, bar});
        const Shape end = s.shape.movedTo(s.shape.center + s.travel, 0.f);
        if (!onGround(level(), s.shape.lo(), s.shape.hi(), 0.f) || !onGround(level(), end.lo(), end.hi(), 0.f)) continue;
        for (float speed : {1.5f, 2.f, 2.5f, 3.f}) {
          s.speed = speed;
          options.push_back(s);
        }
      }
    } else {
      // Turning about its centre, a little off the route.
      const Vec2 side = x ? Vec2{0.f, 1.f} : Vec2{1.f, 0.f};
      const float bar = 0.5f * static_cast<float>(rng.between(4, 6));
      const float turn = rng.percent(50) ? 1.f : -1.f;
      s.track = solver::SweeperModel::Turn;
      s.shape = box(snap(on + side * (0.5f * static_cast<float>(rng.between(-2, 2)))), {bar, kThick});
      const float reach = std::sqrt(s.shape.half.x * s.shape.half.x + s.shape.half.y * s.shape.half.y);
      if (!g.contains(s.shape.center, reach)) return false;
      const int first = rng.below(12);
      for (int k = 0; k < 12; ++k) {
        s.shape.angle = 15.f * static_cast<float>((first + k) % 12);
        for (float speed : {45.f, 60.f, 90.f}) {
          s.speed = speed * turn;
          options.push_back(s);
        }
      }
    }
    for (const auto& o : options) {
      LevelModel trial = level();
      trial.sweepers.push_back(o);
      if (!movingRoom(trial)) continue;
      const Layout before = out;
      level().sweepers.push_back(o);
      return settle(before);
    }
    return false;
  }

  // Room for a switch: clear of the bends (a bend's dot must land) and of
  // the balls, spots and coins.
  bool switchRoom(Vec2 p) const {
    const LevelModel& lv = out.level;
    for (const LaidRoute& r : out.routes)
      for (Vec2 c : r.corners)
        if (Vec2::distance(c, p) < kSwitchRadius + 0.6f) return false;
    for (const auto& b : lv.balls)
      if (Vec2::distance(b.position, p) < b.radius + kSwitchRadius + 0.3f) return false;
    for (const auto& s : lv.spots)
      if (Vec2::distance(s.position, p) < radius() + kSwitchRadius + 0.3f) return false;
    for (const auto& c : lv.coins)
      if (Vec2::distance(c.position, p) < c.radius + kSwitchRadius + 0.2f) return false;
    return true;
  }

  // A gate across one ball's route, in a short barrier of walls, and its
  // switch early on another ball's route, so that the gate is open, with
  // the margin, when the first ball comes. The places along the route are
  // scanned from a drawn start; the first that keeps every drive clear wins.
  bool tryGate() {
    if (balls() < 2) return false;
    const int opener = rng.below(balls());
    const int open = static_cast<int>(kOpenTime / level().frameTime) + 1;
    const int press = rng.between(14, 30);
    if (press > traj(opener).lastFrame() - 8) return false;
    solver::SwitchModel sw{"", level().balls[static_cast<size_t>(opener)].color, snap(traj(opener).at(press)), kSwitchRadius};
    if (!switchRoom(sw.position)) return false;
    const std::string name = solver::colorName(sw.color);
    sw.name = "Switch " + name;
    const int firstThrough = rng.below(balls());
    const float gap = 0.5f * static_cast<float>(rng.between(4, 5));
    const float firstSign = rng.percent(50) ? 1.f : -1.f;
    for (int k = 0; k < balls(); ++k) {
      const int through = (firstThrough + k) % balls();
      if (through == opener) continue;
      const int from = press + open + 24, to = traj(through).lastFrame() - 12;
      for (int f = from; f <= to; f += 6) {
        const Vec2 at = snap(traj(through).at(f));
        // The barrier runs across the route: along y for a ball driving along x.
        const bool x = alongX(through, f);
        const Vec2 along = x ? Vec2{0.f, 1.f} : Vec2{1.f, 0.f};
        for (float sign : {firstSign, -firstSign}) {
          solver::GateModel gate{"Gate " + name, sw.color, box(at, x ? Vec2{kThick, gap} : Vec2{gap, kThick}),
                                 along * (sign * (gap + 0.5f)) + Vec2{}, kOpenTime};
          if (!onGround(level(), gate.sweptLo(), gate.sweptHi(), 0.f)) continue;
          LevelModel trial = level();
          trial.gates.push_back(gate);
          trial.switches.push_back(sw);
          if (!movingRoom(trial)) continue;
          const Layout before = out;
          level().gates.push_back(gate);
          level().switches.push_back(sw);
          if (!settle(before)) return false;
          growBarrier(gate, along);
          return true;
        }
      }
    }
    return false;
  }

  // Walls either side of the gate, as long as the routes leave them room
  // (the gate slides behind one of them), so going round it is a detour.
  void growBarrier(const solver::GateModel& gate, Vec2 along) {
    const float halfGap = std::max(gate.shape.half.x, gate.shape.half.y);
    for (float side : {-1.f, 1.f}) {
      float best = 0.f;
      for (float len = 1.f; len <= 4.f; len += 0.5f) {
        const Vec2 c = gate.shape.center + along * (side * (halfGap + len * 0.5f));
        const Shape s = box(c, along.x != 0.f ? Vec2{len, kThick} : Vec2{kThick, len});
        if (!wallRoom(s, 0.6f)) break;
        best = len;
      }
      if (best <= 0.f) continue;
      const Vec2 c = gate.shape.center + along * (side * (halfGap + best * 0.5f));
      const Layout before = out;
      level().walls.push_back({"Wall " + std::to_string(level().walls.size() + 1),
                               box(c, along.x != 0.f ? Vec2{best, kThick} : Vec2{kThick, best}), 0.6f});
      settle(before);
    }
  }

  template <class Try>
  bool place(int count, Try t) {
    for (int k = 0; k < count; ++k) {
      bool ok = false;
      for (int n = 0; n < kPieceTries && !ok; ++n) ok = t();
      if (!ok) return false;
    }
    return true;
  }
};

}  // namespace

bool clearOfMovingPieces(const Layout& layout, float margin) {
  const LevelModel& lv = layout.level;
  for (const LaidRoute& r : layout.routes)
    if (r.drive.pieceClearance < margin) return false;
  for (const auto& sw : lv.switches) {
    const int opener = lv.ballOf(sw.color);
    if (opener < 0) return false;
    const int pressed = layout.routes[static_cast<size_t>(opener)].drive.switchFrame;
    if (pressed < 0) return false;
    for (size_t j = 0; j < layout.routes.size(); ++j)
      if (static_cast<int>(j) != opener &&
          !solver::clearOfGates(lv, layout.routes[j].drive, static_cast<int>(j), sw.color, pressed, margin))
        return false;
  }
  return true;
}

bool layPieces(GenRandom& rng, const Band& band, Layout& layout) {
  PiecePlacer p{rng, layout};
  return p.place(band.walls, [&] { return p.tryWall(); }) && p.place(band.zones, [&] { return p.tryZone(); }) &&
         p.place(band.gates, [&] { return p.tryGate(); }) &&
         p.place(band.sweepers, [&] { return p.trySweeper(p.rng.percent(40)); });
}

}  // namespace tintrail::generator
