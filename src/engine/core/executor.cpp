#include "engine/core/executor.h"
#include "engine/core/context.h"

namespace eng {


MainThreadExecutor* MainThreadExecutor::current() { return Context::current().executor; }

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
