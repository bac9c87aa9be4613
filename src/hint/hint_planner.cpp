#include "hint/hint_planner.h"

#include <cmath>
#include <cstdio>

#include "engine/app/host.h"

namespace tintrail {

namespace {
// Kept: the hints of a few hundred positions, the routes of a few levels
// (a level's routes hold every trajectory tried, megabytes for the largest).
constexpr size_t kHintsKept = 512;
constexpr size_t kRoutesKept = 3;
// The plan shown before is kept while the paths as drawn leave it this much
// room; closer than that, the next hand's error would make balls touch, so
// the rest is solved again.
constexpr float kKeepMargin = 0.3f;

void put(std::string& s, eng::Vec2 p) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%ld,%ld;", std::lround(p.x * 1000.f), std::lround(p.y * 1000.f));
  s += buf;
}
}  // namespace

HintPlanner& HintPlanner::shared() {
  static HintPlanner planner;
  return planner;
}

HintPlanner::~HintPlanner() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string HintPlanner::levelKey(const solver::LevelModel& l) {
  std::string k = l.name + "|";
  if (l.ground) {
    put(k, l.ground->center);
    put(k, l.ground->size);
  }
  for (const auto& b : l.balls) {
    k += std::to_string(static_cast<int>(b.color)) + ":" + std::to_string(std::lround(b.radius * 1000.f)) + "@";
    put(k, b.position);
  }
  k += "|";
  for (const auto& s : l.spots) {
    k += std::to_string(static_cast<int>(s.color)) + ":" + std::to_string(std::lround(s.radius * 1000.f)) + "@";
    put(k, s.position);
  }
  k += "|";
  for (const auto& c : l.coins) put(k, c.position);
  return k;
}

std::string HintPlanner::drawnKey(const solver::DrawnPaths& drawn) {
  std::string k;
  for (const auto& d : drawn) {
    if (d)
      for (eng::Vec2 p : *d) put(k, p);
    k += d ? "|" : "-|";
  }
  return k;
}

std::shared_ptr<const solver::Hint> HintPlanner::hint(const solver::LevelModel& level,
                                                      const solver::DrawnPaths& drawn,
                                                      std::shared_ptr<const solver::Hint> previous) {
  Job job{levelKey(level), "", level, drawn, std::move(previous)};
  job.key = job.levelKey + "#" + drawnKey(drawn);
  std::unique_lock<std::mutex> lock(m_);
  if (auto it = hints_.find(job.key); it != hints_.end()) return it->second;
  if (!eng::Host::threadsAvailable()) {
    // No threads (the browser build): worked out now, within this frame.
    std::string key = job.key;
    queued_.insert(key);
    jobs_.push_front(std::move(job));
    lock.unlock();
    workOne();
    lock.lock();
    auto it = hints_.find(key);
    return it != hints_.end() ? it->second : nullptr;
  }
  if (queued_.insert(job.key).second) {
    jobs_.push_front(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
  }
  return nullptr;
}

std::shared_ptr<const solver::Routes> HintPlanner::routesFor(const Job& job) {
  if (auto it = routes_.find(job.levelKey); it != routes_.end()) return it->second;
  auto r = std::make_shared<const solver::Routes>(solver::buildRoutes(job.level));
  routes_[job.levelKey] = r;
  routeOrder_.push_back(job.levelKey);
  if (routeOrder_.size() > kRoutesKept) {
    routes_.erase(routeOrder_.front());
    routeOrder_.pop_front();
  }
  return r;
}

void HintPlanner::workOne() {
  std::unique_lock<std::mutex> lock(m_);
  if (jobs_.empty()) return;
  takeJob(lock);
}

void HintPlanner::work() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    takeJob(lock);
  }
}

void HintPlanner::takeJob(std::unique_lock<std::mutex>& lock) {
  {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    std::optional<solver::Hint> kept =
        job.previous ? solver::keepHint(job.level, *job.previous, job.drawn, kKeepMargin) : std::nullopt;
    auto h = std::make_shared<const solver::Hint>(
        kept ? std::move(*kept) : solver::planHint(job.level, *routesFor(job), job.drawn));
    lock.lock();
    queued_.erase(job.key);
    hints_[job.key] = h;
    hintOrder_.push_back(job.key);
    if (hintOrder_.size() > kHintsKept) {
      hints_.erase(hintOrder_.front());
      hintOrder_.pop_front();
    }
  }
}

}  // namespace tintrail
