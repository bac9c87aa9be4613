// Works out hints on a thread of its own, so a frame never waits for the
// solver, and keeps them: per level its routes (the slow part of a solve),
// per level and paths drawn the hint. One planner for the process, shared
// by every level scene.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "solver/hint_plan.h"

namespace tintrail {

class HintPlanner {
 public:
  static HintPlanner& shared();
  HintPlanner() = default;
  ~HintPlanner();
  HintPlanner(const HintPlanner&) = delete;
  HintPlanner& operator=(const HintPlanner&) = delete;

  // The hint for this level with these paths drawn. None while it is being
  // worked out: it is then queued (once), newest request first.
  // `previous`, the hint of the turn before, is kept when it still wins
  // with these paths (solver::keepHint): then no search is needed.
  std::shared_ptr<const solver::Hint> hint(const solver::LevelModel& level, const solver::DrawnPaths& drawn,
                                           std::shared_ptr<const solver::Hint> previous = nullptr);

  // The same level and drawn paths give the same key (to a thousandth of a unit).
  static std::string levelKey(const solver::LevelModel& level);
  static std::string drawnKey(const solver::DrawnPaths& drawn);

 private:
  struct Job {
    std::string levelKey, key;
    solver::LevelModel level;
    solver::DrawnPaths drawn;
    std::shared_ptr<const solver::Hint> previous;
  };
  void work();
  void workOne();  // without threads: the newest job, on the caller's thread
  void takeJob(std::unique_lock<std::mutex>& lock);  // works the front job (lock held on entry and exit)
  std::shared_ptr<const solver::Routes> routesFor(const Job& job);

  std::mutex m_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::set<std::string> queued_;
  bool stop_ = false;
  std::map<std::string, std::shared_ptr<const solver::Hint>> hints_;
  std::deque<std::string> hintOrder_;
  std::map<std::string, std::shared_ptr<const solver::Routes>> routes_;  // worker only
  std::deque<std::string> routeOrder_;                                  // worker only
  std::thread worker_;
};

}  // namespace tintrail
