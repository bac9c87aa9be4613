/*
 * Workers take file indexes from one shared atomic counter; each fills the slot of its index and
 * then raises that slot's done flag. The solution comes from the plan file when an entry fits the
 * level, otherwise from the solver. planFor waits for the flag, compares the file's model with the
 * live one and returns nullopt on any difference or failure, so the caller must be ready to solve
 * the live level itself.
 */
#include "bot/presolver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/host.h"
#include "engine/app/log.h"
#include "engine/content/errors.h"
#include "solver/level_reader.h"

namespace tintrail {

namespace {
// The plan file is only a shortcut: one that cannot be used costs the bot
// the time to solve every level, never the run.
solver::PlanFile readPlans(const std::string& contentDir) {
  try {
    return solver::readPlanFile(contentDir + "/" + solver::kPlanFileName);
  } catch (const eng::ContentError& e) {
    eng::Log::write(std::string("autoplay: plan file not used: ") + e.what() + "; solving every level instead");
    return {};
  }
}

// Each axis is compared on its own and strictly: x of 2.0005 matches 2, but 2.002 does not.
bool near(eng::Vec2 a, eng::Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
// Angles are compared as plain numbers, so two that differ by a full turn count as different; that
// costs a live solve, not a wrong plan.
bool near(const solver::Shape& a, const solver::Shape& b) {
  return a.kind == b.kind && near(a.center, b.center) && near(a.half, b.half) && near(a.radius, b.radius) &&
         near(a.angle, b.angle);
}

// Pieces are paired by index, so the same pieces in another order do not match. The sizes are
// compared first because the loops index b with a's range.
bool samePieces(const solver::LevelModel& a, const solver::LevelModel& b) {
  if (a.walls.size() != b.walls.size() || a.sweepers.size() != b.sweepers.size() || a.zones.size() != b.zones.size() ||
      a.gates.size() != b.gates.size() || a.switches.size() != b.switches.size())
    return false;
  for (size_t i = 0; i < a.walls.size(); ++i)
    if (!near(a.walls[i].shape, b.walls[i].shape) || !near(a.walls[i].clearance, b.walls[i].clearance)) return false;
  for (size_t i = 0; i < a.sweepers.size(); ++i) {
    const auto &s = a.sweepers[i], &t = b.sweepers[i];
    if (!near(s.shape, t.shape) || s.track != t.track || !near(s.travel, t.travel) || !near(s.pivot, t.pivot) ||
        !near(s.speed, t.speed))
      return false;
  }
  for (size_t i = 0; i < a.zones.size(); ++i)
    if (!near(a.zones[i].shape, b.zones[i].shape) || !near(a.zones[i].factor, b.zones[i].factor)) return false;
  for (size_t i = 0; i < a.gates.size(); ++i) {
    const auto &g = a.gates[i], &h = b.gates[i];
    if (g.color != h.color || !near(g.shape, h.shape) || !near(g.slide, h.slide) || !near(g.openTime, h.openTime))
      return false;
  }
  for (size_t i = 0; i < a.switches.size(); ++i)
    if (a.switches[i].color != b.switches[i].color || !near(a.switches[i].position, b.switches[i].position) ||
        !near(a.switches[i].radius, b.switches[i].radius))
      return false;
  return true;
}

}  // namespace

bool sameLevel(const solver::LevelModel& a, const solver::LevelModel& b) {
  if (a.balls.size() != b.balls.size() || a.spots.size() != b.spots.size() || a.coins.size() != b.coins.size())
    return false;
  // A model without ground matches nothing, not even another without ground.
  if (!a.ground || !b.ground || !near(a.ground->center, b.ground->center) || !near(a.ground->size, b.ground->size))
    return false;
  if (!near(a.speed, b.speed)) return false;
  for (size_t i = 0; i < a.balls.size(); ++i)
    if (a.balls[i].color != b.balls[i].color || !near(a.balls[i].position, b.balls[i].position) ||
        !near(a.balls[i].radius, b.balls[i].radius))
      return false;
  for (size_t i = 0; i < a.spots.size(); ++i)
    if (a.spots[i].color != b.spots[i].color || !near(a.spots[i].position, b.spots[i].position) ||
        !near(a.spots[i].radius, b.spots[i].radius))
      return false;
  for (size_t i = 0; i < a.coins.size(); ++i)
    if (!near(a.coins[i].position, b.coins[i].position) || !near(a.coins[i].radius, b.coins[i].radius)) return false;
  return samePieces(a, b);
}

Presolver::Presolver(std::vector<std::string> files, std::string contentDir)
    : files_(std::move(files)), content_(std::move(contentDir)), plans_(readPlans(content_)) {
  // Every slot must exist before the first worker starts, since the workers index slots_ without a
  // lock. A Slot holds an atomic and cannot be moved, hence the pointers.
  for (size_t i = 0; i < files_.size(); ++i) slots_.push_back(std::make_unique<Slot>());
  // Without threads (the browser build) each level is solved when the bot
  // asks for it, by the bot itself.
  if (!eng::Host::threadsAvailable()) return;
  // Leave a core to the game itself: the pool is sized from the cores this
  // process may run on, not the machine's.
  unsigned cores = eng::Host::usableCores();
  // One usable core gives 1 worker, 4 give 3, and 16 give the cap of 8.
  unsigned n = std::max(1u, std::min(8u, cores > 1 ? cores - 1 : 1u));
  for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

Presolver::~Presolver() {
  next_ = files_.size();  // no new levels; the ones under way finish
  // The workers use the slots and plans until they return, so they must be joined before those
  // members are destroyed.
  for (auto& t : workers_) t.join();
}

void Presolver::work() {
  // The atomic increment gives each index to one worker only. With 3 files and 2 workers, 0, 1 and
  // 2 are handed out, then 3 and 4 end the two loops.
  for (size_t k = next_++; k < files_.size(); k = next_++) solve(*slots_[k], k);
}

void Presolver::solve(Slot& s, size_t k) {
  try {
    const std::string& path = files_[k];
    if (path.empty()) throw std::runtime_error("no file");  // the bot solves the live level
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // A file that cannot be opened leaves this empty; parsing then throws and the slot ends up
    // without a model.
    bytes << in.rdbuf();
    s.model = solver::readLevelJson(nlohmann::json::parse(bytes.str()), path, content_);
    // A plan solved from these very bytes is as good as solving them again.
    const std::string name = solver::planName(path, content_);
    auto cached = solver::cachedSolution(plans_, name, bytes.str());
    if (cached) {
      if (std::string misfit = solver::planMisfit(*cached, *s.model); !misfit.empty()) {
        eng::Log::write(std::string("autoplay: plan not used: ") + solver::kPlanFileName + ": /levels/" + name + misfit +
                        "; solving the level instead");
        cached.reset();
      }
    }
    // Taken after the misfit check, so a rejected plan is not counted by cachedPlans.
    s.cached = cached.has_value();
    s.solution = cached ? *cached : solver::solveLevel(*s.model);
  } catch (const std::exception&) {
    s.model.reset();  // the bot solves the live level instead
  }
  // Set last, on success and failure alike: it publishes the slot's other fields to the waiting
  // thread, and without it planFor would wait forever.
  s.done = true;
}

int Presolver::cachedPlans() const {
  int n = 0;
  // done is tested first, so cached is not read while a worker may still be writing it.
  for (const auto& s : slots_) n += s->done && s->cached;
  return n;
}

std::optional<solver::Solution> Presolver::planFor(size_t k, const solver::LevelModel& live) {
  if (k >= slots_.size()) return std::nullopt;
  Slot& s = *slots_[k];
  // With no workers nobody else would set done, so the level is solved here, on the caller's
  // thread, before the wait below.
  if (workers_.empty() && !s.done) solve(s, k);
  while (!s.done) std::this_thread::yield();
  if (!s.model || !s.solution.solved || !sameLevel(*s.model, live)) return std::nullopt;
  return s.solution;
}

}  // namespace tintrail
