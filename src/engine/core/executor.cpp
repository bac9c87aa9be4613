#include "engine/core/executor.h"

namespace eng {

namespace {
MainThreadExecutor* g_exec = nullptr;
}

MainThreadExecutor* MainThreadExecutor::current() { return g_exec; }
void MainThreadExecutor::setCurrent(MainThreadExecutor* e) { g_exec = e; }

void MainThreadExecutor::post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(action));
}

size_t MainThreadExecutor::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& a : batch) a();
  return batch.size();
}

size_t MainThreadExecutor::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

}  // namespace eng
