#include "solver/level_validator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <functional>

#include "solver/path_candidates.h"

namespace tintrail::solver {

namespace {

std::string fmt(Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
  return buf;
}

struct Circle {
  std::string label;
  Vec2 center;
  float radius;
};

// Where a ball's centre may go: on the ground, outside every wall's
// clearance, on a grid of this step. Gates count as open.
constexpr float kReachStep = 0.1f;

struct Reach {
  const LevelModel& level;
  const Rect& g;
  int w = 0, h = 0;
  std::vector<char> seen;

  Reach(const LevelModel& l, const Rect& ground) : level(l), g(ground) {
    w = static_cast<int>(g.size.x / kReachStep) + 1;
    h = static_cast<int>(g.size.y / kReachStep) + 1;
  }
  Vec2 at(int x, int y) const {
    return {g.minX() + static_cast<float>(x) * kReachStep, g.minY() + static_cast<float>(y) * kReachStep};
  }
  bool free(Vec2 p) const {
    for (const auto& wall : level.walls)
      if (wall.shape.distance(p) <= wall.clearance) return false;
    return true;
  }
  // Cells reached from p, moving between free cells.
  void from(Vec2 p) {
    seen.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    int x0 = static_cast<int>(std::lround((p.x - g.minX()) / kReachStep));
    int y0 = static_cast<int>(std::lround((p.y - g.minY()) / kReachStep));
    std::deque<std::pair<int, int>> todo;
    auto push = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h) return;
      char& c = seen[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (c || !free(at(x, y))) return;
      c = 1;
      todo.emplace_back(x, y);
    };
    push(x0, y0);
    while (!todo.empty()) {
      auto [x, y] = todo.front();
      todo.pop_front();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx || dy) push(x + dx, y + dy);
    }
  }
  // Some reached cell lies within `r` of c.
  bool reaches(Vec2 c, float r) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (seen[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] &&
            Vec2::distance(at(x, y), c) < r)
          return true;
    return false;
  }
};

void checkPieces(const LevelModel& level, const std::function<void(const char*, std::string)>& add) {
  for (const auto& s : level.sweepers) {
    if (!(s.speed != 0.f)) add("sweeper-speed", s.name + " does not move");
    if (s.track == SweeperModel::Line && !(s.travel.magnitude() > 0.f)) add("sweeper-track", s.name + " has no track");
  }
  for (const auto& z : level.zones)
    if (!(z.factor > 0.f && z.factor <= 4.f)) add("zone-factor", z.name + ": a speed factor lies in (0, 4]");
  for (const auto& g : level.gates) {
    if (!(g.openTime > 0.f)) add("gate-open-time", g.name + " must take a positive time to open");
    if (!(g.slide.magnitude() > 0.f)) add("gate-slide", g.name + " does not slide");
  }
  int switchesOf[kColorCount] = {}, gatesOf[kColorCount] = {};
  for (const auto& w : level.switches) ++switchesOf[static_cast<int>(w.color)];
  for (const auto& g : level.gates) ++gatesOf[static_cast<int>(g.color)];
  for (int c = 0; c < kColorCount; ++c) {
    std::string name = colorName(static_cast<CarColor>(c));
    if (switchesOf[c] > 1) add("two-switches-one-colour", std::to_string(switchesOf[c]) + " switches are " + name);
    if (gatesOf[c] > 0 && switchesOf[c] == 0) add("gate-without-switch", "no switch opens the " + name + " gate");
    if (switchesOf[c] > 0 && gatesOf[c] == 0) add("switch-without-gate", "the " + name + " switch opens no gate");
  }
  for (const auto& w : level.switches) {
    if (level.ballOf(w.color) < 0) add("switch-unreachable", w.name + ": no ball of its colour");
    // A switch counts balls that drive over it, not one standing on it.
    for (const auto& b : level.balls)
      if (Vec2::distance(b.position, w.position) <= b.radius + w.radius)
        add("overlap", b.name + " stands on " + w.name);
  }

  // Inside a wall, or so near one that no path leaves or reaches it.
  for (const auto& wall : level.walls) {
    for (const auto& b : level.balls)
      if (wall.shape.distance(b.position) <= wall.clearance)
        add("ball-in-wall", b.name + " stands in or next to " + wall.name + ": no path can leave it");
    for (const auto& s : level.spots)
      if (wall.shape.distance(s.position) <= wall.clearance)
        add("spot-in-wall", s.name + " lies in or next to " + wall.name + ": no path can reach it");
    for (const auto& c : level.coins)
      if (wall.shape.distance(c.position) <= c.radius) add("coin-in-wall", c.name + " lies in " + wall.name);
  }
  // What moves must not start on a ball, nor ever reach a parked one.
  for (size_t i = 0; i < level.balls.size(); ++i) {
    const BallModel& b = level.balls[i];
    for (const auto& s : level.sweepers)
      if (s.shape.touches(b.position, b.radius)) add("overlap", b.name + " and " + s.name + " touch");
    for (const auto& g : level.gates)
      if (g.shape.touches(b.position, b.radius)) add("overlap", b.name + " and " + g.name + " touch");
    if (level.spotOf(b.color) >= 0 && parkedClearance(level, static_cast<int>(i)) <= 0.f)
      add("spot-in-the-way", "a sweeper or a gate would reach " + b.name + " parked on its spot");
  }
  // Walls that close off a spot or a switch from its ball.
  if (!level.ground || level.walls.empty()) return;
  Reach reach(level, *level.ground);
  for (const auto& b : level.balls) {
    bool needSpot = level.spotOf(b.color) >= 0, needSwitch = level.switchOf(b.color) >= 0;
    if (!needSpot && !needSwitch) continue;
    reach.from(b.position);
    if (needSpot) {
      const SpotModel& s = level.spots[static_cast<size_t>(level.spotOf(b.color))];
      if (!reach.reaches(s.position, kReachStep)) add("spot-unreachable", "walls close " + s.name + " off from " + b.name);
    }
    if (needSwitch) {
      const SwitchModel& w = level.switches[static_cast<size_t>(level.switchOf(b.color))];
      if (!reach.reaches(w.position, b.radius + w.radius - 0.05f))
        add("switch-unreachable", "walls close " + w.name + " off from " + b.name);
    }
  }
}

}  // namespace

std::vector<LevelProblem> validateLevel(const LevelModel& level) {
  std::vector<LevelProblem> out;
  auto add = [&](const char* rule, std::string msg) { out.push_back({rule, std::move(msg)}); };

  if (!(level.speed > 0.f)) add("speed", "balls must drive at a positive speed");
  if (!(level.frameTime > 0.f)) add("frame-time", "the frame time must be positive");

  size_t n = level.balls.size();
  if (n < 1 || n > kColorCount)
    add("ball-count", "a level has 1 to 7 balls, this one has " + std::to_string(n));

  int ballsOf[kColorCount] = {}, spotsOf[kColorCount] = {};
  for (const auto& b : level.balls) ++ballsOf[static_cast<int>(b.color)];
  for (const auto& s : level.spots) ++spotsOf[static_cast<int>(s.color)];
  for (int c = 0; c < kColorCount; ++c) {
    std::string name = colorName(static_cast<CarColor>(c));
    if (ballsOf[c] > 1) add("two-balls-one-colour", std::to_string(ballsOf[c]) + " balls are " + name);
    if (spotsOf[c] > 1) add("two-spots-one-colour", std::to_string(spotsOf[c]) + " spots are " + name);
    if (ballsOf[c] > 0 && spotsOf[c] == 0) add("ball-without-spot", "no spot for the " + name + " ball");
    if (spotsOf[c] > 0 && ballsOf[c] == 0) add("spot-without-ball", "no ball for the " + name + " spot");
  }
  for (const auto& s : level.spots) {
    const std::string want = spotSprite(s.color);
    if (!s.sprite.empty() && s.sprite != want) add("spot-sprite", s.name + " shows " + s.sprite + ", expected " + want);
  }

  if (!level.ground) {
    add("no-ground", "the level has no ground");
  } else {
    const Rect& g = *level.ground;
    if (g.minX() < kPlayArea.minX() || g.maxX() > kPlayArea.maxX() || g.minY() < kPlayArea.minY() ||
        g.maxY() > kPlayArea.maxY())
      add("ground-off-screen", "the ground must lie within x [-5, 5], y [-7.5, 6.5]");
    if (level.groundSpriteSize && !(*level.groundSpriteSize == g.size))
      add("ground-size", "the ground's sprite and collider sizes differ");
  }

  // Every object lies wholly on the ground.
  std::vector<Circle> balls, spots, coins;
  for (const auto& b : level.balls) balls.push_back({b.name, b.position, b.radius});
  for (const auto& s : level.spots) spots.push_back({s.name, s.position, s.radius});
  for (const auto& c : level.coins) coins.push_back({c.name, c.position, c.radius});
  if (level.ground)
    for (const auto* group : {&balls, &spots, &coins})
      for (const auto& c : *group)
        if (!level.ground->contains(c.center, c.radius))
          add("off-ground", c.label + " at " + fmt(c.center) + " is not wholly on the ground");

  auto apart = [&](const std::vector<Circle>& a, const std::vector<Circle>& b, bool same, float extra, const char* rule,
                   const char* what) {
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t j = same ? i + 1 : 0; j < b.size(); ++j) {
        float d = Vec2::distance(a[i].center, b[j].center);
        float need = a[i].radius + b[j].radius + extra;
        if (d <= need) add(rule, a[i].label + " and " + b[j].label + " " + what);
      }
  };
  float ballR = 0.f;
  for (const auto& b : level.balls) ballR = std::max(ballR, b.radius);
  apart(balls, balls, true, 0.f, "overlap", "touch");
  apart(balls, spots, false, 0.f, "overlap", "overlap");
  apart(balls, coins, false, 0.f, "overlap", "overlap");
  apart(spots, coins, false, 0.f, "overlap", "overlap");
  apart(coins, coins, true, 0.f, "overlap", "overlap");
  // Two parked balls must not touch: spots keep two ball radii apart.
  for (size_t i = 0; i < spots.size(); ++i)
    for (size_t j = i + 1; j < spots.size(); ++j)
      if (Vec2::distance(spots[i].center, spots[j].center) <= 2.f * ballR)
        add("spots-too-close", spots[i].label + " and " + spots[j].label + " are too close: parked balls would touch");
  if (level.hasPieces()) checkPieces(level, add);
  return out;
}

}  // namespace tintrail::solver
