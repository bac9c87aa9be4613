#include "piece_layout.h"

#include <algorithm>
#include <cmath>

namespace tintrail::levels {

using solver::Shape;
using solver::Vec2;

namespace {

constexpr float kRadToDeg = 180.f / 3.14159265358979f;

float uniform(std::mt19937_64& g, float a, float b) { return std::uniform_real_distribution<float>(a, b)(g); }
int pick(std::mt19937_64& g, int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
float snap(float v, float grid) { return std::round(v / grid) * grid; }

Shape box(Vec2 c, Vec2 size, float angle) {
  Shape s;
  s.center = {snap(c.x, 0.25f), snap(c.y, 0.25f)};
  s.half = {snap(size.x, 0.1f) * 0.5f, snap(size.y, 0.1f) * 0.5f};
  s.angle = angle;
  return s;
}

// A point on ball i's straight line, t of the way.
Vec2 onLine(const solver::LevelModel& l, size_t i, float t) {
  return l.balls[i].position + (l.spots[i].position - l.balls[i].position) * t;
}

float lineAngle(const solver::LevelModel& l, size_t i) {
  Vec2 d = l.spots[i].position - l.balls[i].position;
  return std::atan2(d.y, d.x) * kRadToDeg;
}

void walls(std::mt19937_64& g, solver::LevelModel& l, int count) {
  for (int k = 0; k < count; ++k) {
    size_t i = static_cast<size_t>(pick(g, 0, static_cast<int>(l.balls.size()) - 1));
    float across = snap(lineAngle(l, i) + 90.f, 15.f);
    Vec2 at = onLine(l, i, uniform(g, 0.35f, 0.65f)) + Vec2{uniform(g, -0.8f, 0.8f), uniform(g, -0.8f, 0.8f)};
    float len = uniform(g, 2.5f, 5.5f);
    l.walls.push_back({"Wall " + std::to_string(k + 1), box(at, {len, 0.5f}, std::fmod(across + 360.f, 180.f)), 0.6f});
  }
}

void sweepers(std::mt19937_64& g, solver::LevelModel& l, int count) {
  const solver::Rect& gr = *l.ground;
  for (int k = 0; k < count; ++k) {
    solver::SweeperModel s;
    s.name = "Sweeper " + std::to_string(k + 1);
    if (uniform(g, 0.f, 1.f) < 0.6f) {
      // Across the ground and back, at a height some ball must cross.
      size_t i = static_cast<size_t>(pick(g, 0, static_cast<int>(l.balls.size()) - 1));
      float y = snap(onLine(l, i, uniform(g, 0.3f, 0.7f)).y, 0.25f);
      bool fromLeft = pick(g, 0, 1) == 0;
      float x0 = fromLeft ? gr.minX() + 1.f : gr.maxX() - 1.f;
      s.shape = box({x0, y}, {1.4f, 0.45f}, 0.f);
      s.travel = {snap((gr.size.x - 2.f) * (fromLeft ? 1.f : -1.f), 0.25f), 0.f};
      s.speed = snap(uniform(g, 2.f, 4.5f), 0.5f);
    } else {
      // A rotor turning in place on some ball's way.
      size_t i = static_cast<size_t>(pick(g, 0, static_cast<int>(l.balls.size()) - 1));
      Vec2 at = onLine(l, i, uniform(g, 0.35f, 0.65f)) + Vec2{uniform(g, -1.f, 1.f), uniform(g, -1.f, 1.f)};
      s.track = solver::SweeperModel::Turn;
      s.shape = box(at, {uniform(g, 2.4f, 3.6f), 0.4f}, snap(uniform(g, 0.f, 180.f), 15.f));
      s.speed = snap(uniform(g, 60.f, 120.f), 15.f) * (pick(g, 0, 1) ? 1.f : -1.f);
    }
    l.sweepers.push_back(s);
  }
}

void zones(std::mt19937_64& g, solver::LevelModel& l, int count, const std::string& kind) {
  for (int k = 0; k < count; ++k) {
    size_t i = static_cast<size_t>(pick(g, 0, static_cast<int>(l.balls.size()) - 1));
    bool slow = kind == "mud" || (kind == "zones" && pick(g, 0, 1) == 0);
    Vec2 at = onLine(l, i, uniform(g, 0.3f, 0.7f)) + Vec2{uniform(g, -0.8f, 0.8f), uniform(g, -0.8f, 0.8f)};
    Shape s = box(at, {uniform(g, 2.f, 3.5f), uniform(g, 2.f, 3.5f)}, 0.f);
    l.zones.push_back({std::string(slow ? "Mud " : "Boost ") + std::to_string(k + 1), s, slow ? 0.5f : 2.f});
  }
}

// A barrier across the ground with a gate in it, opened by a switch on the
// way of a ball that does not start beyond it... or does: the solver says.
bool gates(std::mt19937_64& g, solver::LevelModel& l, float switchRadius) {
  const solver::Rect& gr = *l.ground;
  // A ball whose straight line crosses the barrier's height.
  float y = snap(gr.center.y + uniform(g, -1.5f, 1.5f), 0.25f);
  std::vector<size_t> crossing, others;
  for (size_t i = 0; i < l.balls.size(); ++i)
    ((l.balls[i].position.y - y) * (l.spots[i].position.y - y) < 0.f ? crossing : others).push_back(i);
  if (crossing.empty() || l.balls.size() < 2) return false;
  size_t through = crossing[static_cast<size_t>(pick(g, 0, static_cast<int>(crossing.size()) - 1))];
  // The opener: another ball, its switch somewhere on its straight line.
  size_t opener = through;
  while (opener == through) opener = static_cast<size_t>(pick(g, 0, static_cast<int>(l.balls.size()) - 1));
  float t = (y - l.balls[through].position.y) / (l.spots[through].position.y - l.balls[through].position.y);
  float gx = snap(onLine(l, through, t).x, 0.25f);
  const float gap = 2.f, thick = 0.5f;
  gx = std::clamp(gx, gr.minX() + gap, gr.maxX() - gap);
  float left = gx - gap * 0.5f - gr.minX(), right = gr.maxX() - (gx + gap * 0.5f);
  if (left > 0.3f) l.walls.push_back({"Wall Left", box({gr.minX() + left * 0.5f, y}, {left, thick}, 0.f), 0.6f});
  if (right > 0.3f) l.walls.push_back({"Wall Right", box({gr.maxX() - right * 0.5f, y}, {right, thick}, 0.f), 0.6f});
  // It slides into the longer of the two walls.
  float dir = right >= left ? 1.f : -1.f;
  solver::CarColor c = l.balls[opener].color;
  std::string cn = solver::colorName(c);
  l.gates.push_back({"Gate " + cn, c, box({gx, y}, {gap, thick}, 0.f), {gap * dir, 0.f}, 0.5f});
  Vec2 sw = onLine(l, opener, uniform(g, 0.2f, 0.5f));
  l.switches.push_back({"Switch " + cn, c, {snap(sw.x, 0.25f), snap(sw.y, 0.25f)}, switchRadius});
  return true;
}

std::vector<std::string> kinds(const std::string& kindList) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= kindList.size()) {
    size_t plus = kindList.find('+', from);
    out.push_back(kindList.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
    if (plus == std::string::npos) break;
    from = plus + 1;
  }
  return out;
}

bool addOne(std::mt19937_64& rng, solver::LevelModel& level, const std::string& kind, int count, float switchRadius) {
  if (kind == "walls") walls(rng, level, count);
  if (kind == "sweepers") sweepers(rng, level, count);
  if (kind == "mud" || kind == "boost" || kind == "zones") zones(rng, level, count, kind);
  if (kind == "gates") {
    if (!gates(rng, level, switchRadius)) return false;
    if (count > 1) walls(rng, level, count - 1);
  }
  return true;
}

}  // namespace

bool knownPieceKind(const std::string& kindList) {
  for (const auto& k : kinds(kindList))
    if (!(k == "walls" || k == "sweepers" || k == "mud" || k == "boost" || k == "zones" || k == "gates")) return false;
  return true;
}

bool addPieces(std::mt19937_64& rng, solver::LevelModel& level, const std::string& kindList, int count,
               float switchRadius) {
  if (kindList.empty() || !level.ground || level.balls.empty()) return true;
  // The first kind gets `count`, the others one each.
  bool first = true;
  for (const auto& k : kinds(kindList)) {
    if (!addOne(rng, level, k, first ? count : 1, switchRadius)) return false;
    first = false;
  }
  return true;
}

}  // namespace tintrail::levels
