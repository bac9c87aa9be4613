/*
 * Works out where a piece stands at a given step and how near a point, segment or ball comes to
 * it. Box questions are mostly answered in the box's own frame, by turning the point back by the
 * box's angle, so the tests see an upright box centred on the origin; discs need no turn. Poses
 * are worked out afresh from the step number, with no state kept between calls, so steps may be
 * asked for in any order.
 */
#include "solver/pieces.h"

#include <algorithm>
#include <cmath>

#include "solver/portable_trig.h"

namespace tintrail::solver {

namespace {

// The game's sweepers turn by this too (sweeperPose), so both see the same pose.
Vec2 rotate(Vec2 v, float degrees) { return turned(v, degrees); }

float pointSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A segment of no length gets t = 0 and counts as the point a, which avoids a division by zero.
  float t = len2 > 0.f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  return Vec2::distance(p, a + ab * t);
}

// Whether the segment a–b meets the box [-h, h] (slab test).
bool segmentHitsBox(Vec2 a, Vec2 b, Vec2 h) {
  float t0 = 0.f, t1 = 1.f;
  const float pa[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y}, hh[2] = {h.x, h.y};
  for (int k = 0; k < 2; ++k) {
    // Parallel to this pair of sides there is no crossing to divide for: the segment lies between
    // them for its whole length or misses the box.
    if (d[k] == 0.f) {
      if (pa[k] < -hh[k] || pa[k] > hh[k]) return false;
      continue;
    }
    float u0 = (-hh[k] - pa[k]) / d[k], u1 = (hh[k] - pa[k]) / d[k];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

// Whether p is plainly outside a box: beyond the circle round it, with a
// hundredth of a unit to spare, which the rounding of the turn into the
// box's frame (a few millionths over a level's size) cannot cross. Such a
// point is outside by Shape::distance too: the turn is then not needed.
bool farOff(const Shape& s, Vec2 p) {
  if (s.kind != Shape::Box) return false;
  // The sum of the half extents is at least the half diagonal, so no square root is needed: half
  // (3, 4) gives 7.01, with the corners at 5.
  const float reach = s.half.x + s.half.y + 0.01f;
  return (p - s.center).sqrMagnitude() > reach * reach;
}

}  // namespace

float Shape::distance(Vec2 p) const {
  if (kind == Disc) return std::max(0.f, Vec2::distance(p, center) - radius);
  Vec2 q = rotate(p - center, -angle);
  float dx = std::max(std::fabs(q.x) - half.x, 0.f), dy = std::max(std::fabs(q.y) - half.y, 0.f);
  return std::sqrt(dx * dx + dy * dy);
}

float Shape::segmentDistance(Vec2 a, Vec2 b) const {
  if (kind == Disc) return std::max(0.f, pointSegment(center, a, b) - radius);
  Vec2 la = rotate(a - center, -angle), lb = rotate(b - center, -angle);
  if (segmentHitsBox(la, lb, half)) return 0.f;
  Shape local = *this;
  local.center = {};
  local.angle = 0.f;
  // For a segment and a box that do not meet, the nearest pair of points includes an end of the
  // segment or a corner of the box, so these six distances are enough.
  float d = std::min(local.distance(la), local.distance(lb));
  const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (Vec2 c : corners) d = std::min(d, pointSegment(c, la, lb));
  return d;
}

Vec2 Shape::closest(Vec2 p) const {
  if (kind == Disc) {
    Vec2 d = p - center;
    float len = d.magnitude();
    if (len <= radius || len == 0.f) return p;
    return center + d * (radius / len);
  }
  Vec2 q = rotate(p - center, -angle);
  Vec2 c{std::clamp(q.x, -half.x, half.x), std::clamp(q.y, -half.y, half.y)};
  return center + rotate(c, angle);
}

bool Shape::touches(Vec2 c, float r) const {
  if (kind == Disc) return (c - center).sqrMagnitude() <= (r + radius) * (r + radius);
  return distance(c) <= r + kPolygonSkin;
}

Vec2 Shape::lo() const {
  if (kind == Disc) return {center.x - radius, center.y - radius};
  const SinCos t = sinCosDegrees(angle);
  const float c = std::fabs(t.cos), s = std::fabs(t.sin);
  return {center.x - (half.x * c + half.y * s), center.y - (half.x * s + half.y * c)};
}

Vec2 Shape::hi() const {
  Vec2 l = lo();
  return {2.f * center.x - l.x, 2.f * center.y - l.y};
}

Pose sweeperPose(SweeperModel::Track track, Vec2 start, float startAngle, Vec2 travel, Vec2 pivot, float speed,
                 int step, float frameTime) {
  const float done = static_cast<float>(step) * (speed * frameTime);
  if (track == SweeperModel::Line) {
    float len = travel.magnitude();
    if (!(len > 0.f)) return {start, startAngle};
    // A round trip is 2 * len: with len 4 and done 6, u is 6, past the far end, and folds back to
    // 2, halfway home.
    float u = std::fmod(std::fabs(done), 2.f * len);
    if (u > len) u = 2.f * len - u;
    return {start + travel * (u / len), startAngle};
  }
  float turned = std::fmod(done, 360.f);
  Vec2 center = start + pivot;
  // Position and angle get the same turn, so the piece swings about the pivot as one rigid body.
  return {center + rotate(start - center, turned), startAngle + turned};
}

Shape SweeperModel::at(int step, float frameTime) const {
  Pose p = sweeperPose(track, shape.center, shape.angle, travel, pivot, speed, step, frameTime);
  return shape.movedTo(p.position, p.angle);
}

float gateOpening(int stepsSincePressed, float openTime, float frameTime) {
  if (stepsSincePressed <= 0) return 0.f;
  if (!(openTime > 0.f)) return 1.f;
  return std::min(1.f, static_cast<float>(stepsSincePressed) * frameTime / openTime);
}

Shape GateModel::at(int step, int switchStep, float frameTime) const {
  // Tested first, because -1 would otherwise pass for a press before the drive: at step 10 the
  // gate would be 11 steps into opening.
  if (switchStep < 0) return shape;
  float f = gateOpening(step - switchStep, openTime, frameTime);
  return shape.movedTo(shape.center + slide * f, shape.angle);
}

Vec2 GateModel::sweptLo() const {
  // The slide is straight and does not turn the gate, so its closed and open boxes bound the poses
  // between them.
  Vec2 a = shape.lo(), b = shape.movedTo(shape.center + slide, shape.angle).lo();
  return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 GateModel::sweptHi() const {
  Vec2 a = shape.hi(), b = shape.movedTo(shape.center + slide, shape.angle).hi();
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

float speedFactorAt(const std::vector<ZoneModel>& zones, Vec2 p) {
  // Overlapping zones multiply (0.5 and 1.5 give 0.75), and a zone's edge counts as inside.
  float f = 1.f;
  for (const auto& z : zones)
    if (!farOff(z.shape, p) && z.shape.distance(p) <= 0.f) f *= z.factor;
  return f;
}

}  // namespace tintrail::solver
