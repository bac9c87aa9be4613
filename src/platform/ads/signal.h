// A list of handlers that the game fills on its thread and the SDK calls
// on its own. Handlers run in the order they were added, outside the lock,
// so a handler may call into the SDK.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace ads {

template <class... Args>
class Signal {
 public:
  void connect(std::function<void(Args...)> fn) {
    std::lock_guard<std::mutex> lock(m_);
    handlers_.push_back(std::move(fn));
  }
  void emit(const Args&... args) const {
    std::vector<std::function<void(Args...)>> copy;
    {
      std::lock_guard<std::mutex> lock(m_);
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }

 private:
  mutable std::mutex m_;
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace ads
