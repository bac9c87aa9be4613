// Solves the level files ahead of play on worker threads, so the bot does
// not wait for the solver between levels. A level file with a plan in
// content/level_plans.json solved from its very bytes is not solved again
// (plans are named by the file's path inside content/levels/:
// "level_07.json", "walls/level_07.json"). A plan is only used for a level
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
  // `files` are the level files in the order they are played, each solved
  // in turn as a worker is free.
  Presolver(std::vector<std::string> files, std::string contentDir);
  ~Presolver();
  Presolver(const Presolver&) = delete;
  Presolver& operator=(const Presolver&) = delete;

  // The plan of files[k] when that file matches `live`; waits for it.
  std::optional<solver::Solution> planFor(size_t k, const solver::LevelModel& live);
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
  void solve(Slot& s, size_t k);

  std::vector<std::string> files_;
  std::string content_;
  solver::PlanFile plans_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::atomic<size_t> next_{0};
  std::vector<std::thread> workers_;
};

// The same level, as far as play is concerned (positions, sizes, colours
// and turn order, within float noise).
bool sameLevel(const solver::LevelModel& a, const solver::LevelModel& b);

}  // namespace tintrail
