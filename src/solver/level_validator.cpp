#include "solver/level_validator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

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
    std::string want = std::string("sprites/spots/spot_") + colorName(s.color) + ".png";
    for (auto& ch : want) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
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
  return out;
}

}  // namespace tintrail::solver
