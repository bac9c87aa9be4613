/*
 * Words a solved level's idea from the solver's plan and the pieces on the ground. The plan picks
 * the main clause: a lone ball, balls that detour, paths that cross, or paths that never meet. A
 * piece, if there is one, then puts its own opening before that clause, and coins the plan leaves
 * behind add an ending. Crossings are found by driving the planned paths again and comparing the
 * places they cover.
 */
#include "generator/level_idea.h"

namespace tintrail::generator {

using solver::LevelModel;
using solver::Solution;
using solver::Vec2;

namespace {
std::string lowerFirst(std::string s) {
  // A match at position 0 means the sentence starts with a colour name, so it is returned
  // unchanged.
  for (int c = 0; c < solver::kColorCount; ++c)  // a colour's name keeps its capital
    if (s.rfind(solver::colorName(static_cast<solver::CarColor>(c)), 0) == 0) return s;
  // Two capitals in a row are left alone as well; "One ball" becomes "one ball".
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z' && !(s.size() > 1 && s[1] >= 'A' && s[1] <= 'Z')) s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}
}  // namespace

int crossingsInSpace(const LevelModel& level, const Solution& sol) {
  std::vector<solver::Trajectory> t;
  for (const auto& p : sol.balls) {
    // The finger path is copied and the spot added as its last point, so the drive runs all the
    // way to the parking place.
    auto pts = p.finger;
    pts.push_back(p.spot);
    t.push_back(solver::driveTrajectory(level.balls[p.ball].position, pts, level.speed, level.frameTime));
  }
  int count = 0;
  for (size_t i = 0; i < t.size(); ++i)
    for (size_t j = i + 1; j < t.size(); ++j) {
      float need = level.balls[i].radius + level.balls[j].radius;
      bool meet = false;
      // Compares every second frame of one drive with every second frame of the other, whatever
      // their times, so balls that pass the same place seconds apart still count. The first
      // meeting ends both loops, so a pair counts once however often its paths cross.
      for (size_t a = 0; a < t[i].pos.size() && !meet; a += 2)
        for (size_t b = 0; b < t[j].pos.size() && !meet; b += 2)
          meet = Vec2::distance(t[i].pos[a], t[j].pos[b]) < need;
      count += meet ? 1 : 0;
    }
  return count;
}

std::string describeIdea(const LevelModel& level, const Solution& sol) {
  auto colour = [&](int ball) { return std::string(solver::colorName(level.balls[ball].color)); };
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    // Three names read "A, B and C", two read "A and B".
    for (size_t i = 0; i < v.size(); ++i) s += (i == 0 ? "" : i + 1 == v.size() ? " and " : ", ") + v[i];
    return s;
  };
  std::vector<std::string> detour;
  for (const auto& p : sol.balls)
    if (p.detour) detour.push_back(colour(p.ball));
  const int n = static_cast<int>(level.balls.size());
  const int crossings = crossingsInSpace(level, sol);
  std::string s;
  // The order matters: a lone ball is handled before detours and crossings, and a detour outranks
  // a crossing.
  if (n == 1)
    s = "One ball, one spot: draw the path";
  else if (!detour.empty())
    s = list(detour) + (detour.size() == 1 ? " must take" : " must take") + " the long way so the others pass first";
  else if (crossings > 0)
    s = "Paths cross, but their lengths keep the balls apart in time";
  else
    s = std::to_string(n) + " balls whose paths never meet";
  // Only the first kind present is mentioned, in the order gates, sweepers, zones, walls. With
  // several gates or zones, the first in the list decides the wording.
  if (!level.gates.empty())
    s = std::string(solver::colorName(level.gates[0].color)) + " opens the gate; " + lowerFirst(s);
  else if (!level.sweepers.empty())
    s = (level.sweepers.size() == 1 ? "Mind the sweeper: " : "Mind the sweepers: ") + lowerFirst(s);
  else if (!level.zones.empty())
    s = std::string(level.zones[0].factor < 1.f ? "Mud slows, " : "Boost speeds, ") + "so time the routes: " + lowerFirst(s);
  else if (!level.walls.empty())
    s = "Round the walls: " + lowerFirst(s);
  int missed = static_cast<int>(level.coins.size()) - sol.coins;
  if (missed > 0) s += "; coins sit on the risky routes";
  return s;
}

}  // namespace tintrail::generator
