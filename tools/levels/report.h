// What the tool prints: the check table, the solution JSON and docs/levels.md.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_files.h"
#include "solver/level_model.h"
#include "solver/solver.h"

namespace tintrail::levels {

struct LevelRow {
  int number = 0;
  std::string file;
  solver::LevelModel level;
  solver::Solution solution;
  std::string error;  // the file could not be read or is invalid
  bool ok() const { return error.empty() && solution.solved; }
};

LevelRow checkLevel(const LevelFile& f, const std::string& contentDir, const solver::SolveOptions& opt);

std::string tableText(const std::vector<LevelRow>& rows);
std::string markdown(const std::vector<LevelRow>& rows, const solver::SolveOptions& opt);
// How the game's own generator (src/generator/) makes and proves levels, with its bands.
std::string generatedLevelsSection();
// A pack's section of docs/levels.md, and the table rows both use.
std::string packMarkdown(const std::string& title, const std::string& folder, const std::vector<LevelRow>& rows);
std::string tableRows(const std::vector<LevelRow>& rows);

// The packs of the pieces: folder under content/levels/ and title.
inline const std::vector<std::pair<std::string, std::string>>& piecePacks() {
  static const std::vector<std::pair<std::string, std::string>> packs = {
      {"walls", "Walls"}, {"sweepers", "Sweepers"}, {"mud_boost", "Mud and boost"}, {"gates", "Gates and switches"}};
  return packs;
}

// The plan for the bot: per ball the drag (ball centre, finger points, spot centre).
nlohmann::json solutionJson(const solver::LevelModel& level, const solver::Solution& sol);

}  // namespace tintrail::levels
