// Plans for the shipped level files, solved once by the level tool
// (`tintrail-levels plans` writes content/level_plans.json) so that the bot
// does not solve them again on every run. Each plan carries a digest of the
// bytes of the level file it was solved from: a file changed since then has
// no usable plan and is solved afresh. A test keeps the file in step with
// the level files.
//
//   {"levels": {"level_07.json": {"digest": "9c1f…", "balls": [
//       {"ball": 0, "finger": [[x, y], …], "spot": [x, y]}, …]},
//     "walls/level_07.json": {…}, …}}
//
// A plan is named by its level file's path inside content/levels/.
#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "solver/solver.h"

namespace tintrail::solver {

inline constexpr const char* kPlanFileName = "level_plans.json";
// More finger points than a level could need (a level is a few dozen dots across).
inline constexpr size_t kMaxPlanPoints = 4096;

// FNV-1a (64 bit) of the bytes, as 16 hex digits.
std::string fileDigest(const std::string& bytes);

struct CachedPlan {
  std::string digest;
  std::vector<BallPlan> balls;  // ball, finger and spot only
};

// The plans by level file, named by planName ("level_07.json", "walls/level_07.json").
using PlanFile = std::map<std::string, CachedPlan>;

// The name of a level file's plan: its path inside CONTENT/levels/, or its
// bare file name for a file outside that folder.
std::string planName(const std::string& levelFile, const std::string& contentDir);

nlohmann::json plansToJson(const PlanFile& plans);
// The file's text: one line per level, so a changed level shows as one line.
std::string planFileText(const PlanFile& plans);
// Empty when the file is absent: every level is then solved. The file is
// read as content is (a regular file, bounded in size and nesting); one that
// cannot be used is a ContentError naming `fileName` and the JSON path.
PlanFile readPlanFile(const std::string& path, const std::string& fileName = kPlanFileName);

// Why `plan` cannot be played on `level`, as "JSON path inside the entry:
// reason" (a ball index outside the level, a ball planned twice or not at
// all, a point that is not finite, too many points); empty when it fits.
std::string planMisfit(const Solution& plan, const LevelModel& level);

// The plan for a level file whose bytes are `bytes`, if the plan file has
// one solved from exactly these bytes.
std::optional<Solution> cachedSolution(const PlanFile& plans, const std::string& fileName, const std::string& bytes);

}  // namespace tintrail::solver
