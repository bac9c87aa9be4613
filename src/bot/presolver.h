// Solves the level files ahead of play on worker threads, so the bot does
// not wait for the solver between levels. A level file with a plan in
// content/level_plans.json solved from its very bytes is not solved again. A plan is only used for a level
// whose live model (what the game built) matches the file's exactly;
// otherwise the bot solves the live level itself.
#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "solver/plan_file.h"
#include "solver/solver.h"

namespace tintrail {

class Presolver {
 public:
  // `files[i]` is the file of level i + 1; only levels first..last are solved.
  Presolver(std::vector<std::string> files, std::string contentDir, int first, int last);
  ~Presolver();
  Presolver(const Presolver&) = delete;
  Presolver& operator=(const Presolver&) = delete;

  // The plan for level n when its file matches `live`; waits for it.
  std::optional<solver::Solution> planFor(int n, const solver::LevelModel& live);
  // Levels whose plan came from the plan file (of those read so far).
  int cachedPlans() const;

 private:
  struct Slot {
    std::atomic<bool> done{false};
    bool cached = false;
    std::optional<solver::LevelModel> model;
    solver::Solution solution;
  };
  void work();
  void solve(Slot& s, int n);

  std::vector<std::string> files_;
  std::string content_;
  solver::PlanFile plans_;
  int first_, last_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::atomic<int> next_;
  std::vector<std::thread> workers_;
};

// The same level, as far as play is concerned (positions, sizes, colours
// and turn order, within float noise).
bool sameLevel(const solver::LevelModel& a, const solver::LevelModel& b);

}  // namespace tintrail
