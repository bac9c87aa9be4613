#include "report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "generator.h"
#include "solver/level_reader.h"
#include "solver/level_validator.h"

namespace tintrail::levels {

using nlohmann::json;

namespace {

std::string f1(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

json pt(solver::Vec2 p) { return json::array({std::round(p.x * 100.0) / 100.0, std::round(p.y * 100.0) / 100.0}); }

std::string reasonOf(const LevelRow& r) { return r.error.empty() ? r.solution.reason : r.error; }

std::string f2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

}  // namespace

LevelRow checkLevel(const LevelFile& f, const std::string& contentDir, const solver::SolveOptions& opt) {
  LevelRow row;
  row.number = f.number;
  row.file = f.path;
  try {
    row.level = solver::readLevelFile(f.path, contentDir);
  } catch (const solver::LevelFileError& e) {
    row.error = e.what();
    return row;
  }
  row.solution = solver::solveLevel(row.level, opt);
  if (!row.solution.solved) row.error = "unsolvable: " + row.solution.reason;
  return row;
}

std::string tableText(const std::vector<LevelRow>& rows) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-5s %-5s %-5s %-7s %-7s %-7s %-6s %-6s %-8s\n", "level", "balls", "coins", "solved",
                "length", "detours", "taken", "diff", "ms");
  out += line;
  for (const auto& r : rows) {
    const auto& s = r.solution;
    std::snprintf(line, sizeof line, "%-5d %-5zu %-5zu %-7s %-7.1f %-7d %-6d %-6.1f %-8.1f%s%s\n", r.number,
                  r.level.balls.size(), r.level.coins.size(), r.ok() ? "yes" : "NO", s.totalLength, s.detours, s.coins,
                  s.difficulty, s.seconds * 1000.0, r.ok() ? (s.optimal ? "" : "  (best found)") : "  ",
                  r.ok() ? "" : reasonOf(r).c_str());
    out += line;
  }
  return out;
}

std::string markdown(const std::vector<LevelRow>& rows, const solver::SolveOptions& opt) {
  std::string out =
      "# Levels\n\n"
      "Written by `tintrail-levels report`; do not edit by hand. Every level was solved by the level solver\n"
      "(`src/solver/`), which plays the drive frame by frame with the game's numbers and keeps balls at least\n"
      "rA + rB + " + f2(opt.ballMargin) + " apart (centre distance) at every frame, passes coins either over them or\n"
      "at least " + f2(opt.coinMargin) + " clear, and lays finger points at least " + f2(opt.dotSpacing) +
      " apart, " + f2(opt.groundMargin) + " inside the ground\nand " + f2(opt.pointMargin) +
      " clear of every collider.\n\n"
      "Columns: balls and coins in the level; length = total driven length of the shortest safe plan found\n"
      "(world units); detours = balls that cannot take the straight line; coins = coins that plan collects;\n"
      "win = game time until the last ball parks; difficulty = the solver's score (balls, paths that meet,\n"
      "detours, extra length, and how few routes fit).\n\n"
      "| # | Idea | Balls | Coins | Length | Detours | Coins taken | Win (s) | Difficulty |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  return out + tableRows(rows);
}

std::string packMarkdown(const std::string& title, const std::string& folder, const std::vector<LevelRow>& rows) {
  return "\n## " + title + "\n\n`content/levels/" + folder +
         "/`: made by `tools/levels/make_packs.py`; each level was also proved with 0.5 between balls and from\n"
         "every sweeper and gate (the hint's margin). The figures are those of the usual margins, as above.\n\n"
         "| # | Idea | Balls | Coins | Length | Detours | Coins taken | Win (s) | Difficulty |\n"
         "|---|---|---|---|---|---|---|---|---|\n" +
         tableRows(rows);
}

std::string tableRows(const std::vector<LevelRow>& rows) {
  std::string out;
  for (const auto& r : rows) {
    const auto& s = r.solution;
    std::string idea = r.level.idea;
    for (auto& c : idea)
      if (c == '|') c = '/';
    if (!r.ok()) {
      out += "| " + std::to_string(r.number) + " | " + idea + " | " + std::to_string(r.level.balls.size()) +
             " | " + std::to_string(r.level.coins.size()) + " | unsolvable: " + reasonOf(r) + " | | | | |\n";
      continue;
    }
    double win = s.drive.winFrame * static_cast<double>(r.level.frameTime);
    out += "| " + std::to_string(r.number) + " | " + idea + " | " + std::to_string(r.level.balls.size()) + " | " +
           std::to_string(r.level.coins.size()) + " | " + f1(s.totalLength) + " | " + std::to_string(s.detours) +
           " | " + std::to_string(s.coins) + " | " + f1(win) + " | " + f1(s.difficulty) + " |\n";
  }
  return out;
}

json solutionJson(const solver::LevelModel& level, const solver::Solution& sol) {
  json j = {{"level", level.name}, {"solved", sol.solved}};
  if (!sol.solved) {
    j["reason"] = sol.reason;
    return j;
  }
  json balls = json::array();
  for (const auto& p : sol.balls) {
    const auto& b = level.balls[p.ball];
    json finger = json::array(), drag = json::array({pt(b.position)});
    for (auto q : p.finger) {
      finger.push_back(pt(q));
      drag.push_back(pt(q));
    }
    drag.push_back(pt(p.spot));
    json coins = json::array();
    for (int c : p.coins) coins.push_back(level.coins[c].name);
    balls.push_back({{"name", b.name},
                     {"color", solver::colorName(b.color)},
                     {"start", pt(b.position)},
                     {"finger", finger},
                     {"spot", pt(p.spot)},
                     {"drag", drag},
                     {"length", std::round(p.length * 100.0) / 100.0},
                     {"detour", p.detour},
                     {"drive_frames", p.driveFrames},
                     {"coins", coins}});
  }
  j["balls"] = balls;
  j["total_length"] = std::round(sol.totalLength * 100.0) / 100.0;
  j["coins"] = sol.coins;
  j["win_frame"] = sol.drive.winFrame;
  j["end_frame"] = sol.drive.endFrame;
  if (level.balls.size() > 1) j["min_clearance"] = std::round(sol.drive.minClearance * 1000.0) / 1000.0;
  j["detours"] = sol.detours;
  j["difficulty"] = sol.difficulty;
  j["direct_conflicts"] = sol.directConflicts;
  j["choice_bits"] = sol.choiceBits;
  j["optimal"] = sol.optimal;
  j["routes_tried"] = sol.candidates;
  j["pair_checks"] = sol.checks;
  j["seconds"] = sol.seconds;
  return j;
}

}  // namespace tintrail::levels
