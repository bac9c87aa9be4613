#include "solver/drive_sim.h"

#include <algorithm>

namespace tintrail::solver {

Trajectory driveTrajectory(Vec2 start, const std::vector<Vec2>& points, float speed, float frameTime, int maxFrames,
                           const std::vector<ZoneModel>& zones) {
  Trajectory t;
  t.pos.push_back(start);
  t.landingSlack = 1e9f;
  const float plain = stepReach(speed, 1.f, frameTime);
  Vec2 p = start;
  size_t next = 0;
  int frame = 0;
  while (frame < maxFrames) {
    ++frame;
    if (next >= points.size()) {
      t.driveFrames = frame;
      return t;
    }
    Vec2 target = points[next];
    const float reach = zones.empty() ? plain : stepReach(speed, speedFactorAt(zones, p), frameTime);
    float before = Vec2::distance(p, target);
    p = Vec2::moveTowards(p, target, reach);
    if ((p - target).sqrMagnitude() < 1e-10f) {
      ++next;
      t.landingSlack = std::min(t.landingSlack, std::min(before, reach - before));
    }
    t.pos.push_back(p);
  }
  t.driveFrames = maxFrames;
  return t;
}

Trajectory driveTrajectory(const LevelModel& level, Vec2 start, const std::vector<Vec2>& points) {
  return driveTrajectory(start, points, level.speed, level.frameTime, 1 << 16, level.zones);
}

float pathLength(Vec2 start, const std::vector<Vec2>& points) {
  float len = 0.f;
  Vec2 p = start;
  for (Vec2 q : points) {
    len += Vec2::distance(p, q);
    p = q;
  }
  return len;
}

DriveResult simulateDrive(const LevelModel& level, const std::vector<std::vector<Vec2>>& dots) {
  const size_t n = level.balls.size();
  DriveResult r;
  r.parkFrame.assign(n, -1);
  r.coinTakenBy.assign(level.coins.size(), -1);
  r.coinFrame.assign(level.coins.size(), -1);
  std::vector<Trajectory> traj(n);
  std::vector<int> ownSpot(n, -1);
  int last = 0;
  for (size_t i = 0; i < n; ++i) {
    std::vector<Vec2> pts = i < dots.size() ? dots[i] : std::vector<Vec2>{};
    ownSpot[i] = level.spotOf(level.balls[i].color);
    if (ownSpot[i] >= 0) pts.push_back(level.spots[ownSpot[i]].position);
    traj[i] = driveTrajectory(level, level.balls[i].position, pts);
    last = std::max(last, traj[i].driveFrames);
  }
  std::vector<char> parked(level.spots.size(), 0);
  std::vector<std::vector<char>> inSpot(n, std::vector<char>(level.spots.size(), 0));
  size_t parkedCount = 0;
  r.switchFrame.assign(level.switches.size(), -1);
  auto pressedAt = [&](CarColor c) {
    int s = level.switchOf(c);
    return s >= 0 ? r.switchFrame[static_cast<size_t>(s)] : -1;
  };
  for (int f = 0; f <= last; ++f) {
    for (size_t a = 0; a < n; ++a)
      for (size_t b = a + 1; b < n; ++b) {
        float c = Vec2::distance(traj[a].at(f), traj[b].at(f)) - level.balls[a].radius - level.balls[b].radius;
        if (c < r.minClearance) {
          r.minClearance = c;
          r.clearanceA = static_cast<int>(a);
          r.clearanceB = static_cast<int>(b);
          r.clearanceFrame = f;
        }
        if (c <= 0.f) {
          r.contact = true;
          r.contactFrame = f;
          r.contactA = static_cast<int>(a);
          r.contactB = static_cast<int>(b);
          r.endFrame = f;
          return r;
        }
      }
    for (size_t a = 0; a < n; ++a) {
      Vec2 p = traj[a].at(f);
      const float rb = level.balls[a].radius;
      auto meets = [&](const Shape& s, const std::string& name) {
        r.minPieceClearance = std::min(r.minPieceClearance, s.distance(p) - rb);
        if (!s.touches(p, rb)) return false;
        r.contact = true;
        r.contactFrame = r.endFrame = f;
        r.contactA = static_cast<int>(a);
        r.contactPiece = name;
        return true;
      };
      for (const auto& w : level.walls)
        if (meets(w.shape, w.name)) return r;
      for (const auto& s : level.sweepers)
        if (meets(s.at(f, level.frameTime), s.name)) return r;
      for (const auto& g : level.gates)
        if (meets(g.at(f, pressedAt(g.color), level.frameTime), g.name)) return r;
    }
    for (size_t a = 0; a < n; ++a) {
      Vec2 p = traj[a].at(f);
      const float rb = level.balls[a].radius;
      for (size_t w = 0; w < level.switches.size(); ++w)
        if (r.switchFrame[w] < 0 && level.switches[w].color == level.balls[a].color &&
            overTrigger(p, rb, level.switches[w].position, level.switches[w].radius))
          r.switchFrame[w] = f;
      for (size_t s = 0; s < level.spots.size(); ++s) {
        bool inside = overTrigger(p, rb, level.spots[s].position, level.spots[s].radius);
        if (inside && !inSpot[a][s]) {
          if (level.spots[s].color == level.balls[a].color) {
            if (!parked[s]) {
              parked[s] = 1;
              ++parkedCount;
              if (parkedCount == level.spots.size()) r.winFrame = f;
            }
            if (r.parkFrame[a] < 0) r.parkFrame[a] = f;
          } else {
            ++r.wrongSpotEntries;
          }
        }
        inSpot[a][s] = inside;
      }
      // The win decides the run: a coin is not taken from then on, in
      // this frame by this ball or a later one either (the game hands each
      // ball's spot and coin entries on in this order).
      for (size_t c = 0; c < level.coins.size() && r.winFrame < 0; ++c)
        if (r.coinTakenBy[c] < 0 && overTrigger(p, rb, level.coins[c].position, level.coins[c].radius)) {
          r.coinTakenBy[c] = static_cast<int>(a);
          r.coinFrame[c] = f;
          ++r.coinsTaken;
        }
    }
  }
  r.endFrame = last;
  r.won = !level.spots.empty() && parkedCount == level.spots.size();
  return r;
}

}  // namespace tintrail::solver
