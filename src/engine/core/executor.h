// Main-thread executor: other threads queue actions here; the frame drains
// the queue at step 2 on the main thread. Lock-guarded.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadExecutor {
 public:
  static MainThreadExecutor* current();

  void post(std::function<void()> action);
  // Runs what was queued before the call; actions queued while draining
  // wait for the next frame.
  size_t drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace eng
