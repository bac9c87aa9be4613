// The committed plan file's plan for a committed level, replayed by the
// drive simulation.
#pragma once
#include "build_info.h"
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "solver/level_reader.h"
#include "solver/plan_file.h"

namespace tintrail::solver {

struct ReplayedPlan {
  LevelModel level;
  DriveResult drive;
};

// `name` is the level file's path inside content/levels/. Empty (with a
// failure) when the plan file has no plan solved from the file's bytes.
inline std::optional<ReplayedPlan> replayCachedPlan(const std::string& name) {
  const std::string path = std::string(TINTRAIL_SOURCE_CONTENT) + "/levels/" + name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  static const PlanFile plans = readPlanFile(std::string(TINTRAIL_SOURCE_CONTENT) + "/" + kPlanFileName);
  auto cached = cachedSolution(plans, name, bytes.str());
  if (!cached) {
    ADD_FAILURE() << "no plan solved from the current " << path << " in content/" << kPlanFileName
                  << " (run: tintrail-levels plans)";
    return std::nullopt;
  }
  ReplayedPlan r{readLevelFile(path, TINTRAIL_SOURCE_CONTENT), {}};
  if (const std::string misfit = planMisfit(*cached, r.level); !misfit.empty()) {
    ADD_FAILURE() << name << ": the plan does not fit the level: " << misfit;
    return std::nullopt;
  }
  std::vector<std::vector<Vec2>> dots(r.level.balls.size());
  for (const BallPlan& b : cached->balls) dots[static_cast<size_t>(b.ball)] = b.finger;
  r.drive = simulateDrive(r.level, dots);
  return r;
}

}  // namespace tintrail::solver
