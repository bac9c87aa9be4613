// A read or write that a signal cut short (EINTR) is made again, a bounded
// number of times in a row: one cut short over and over (a signal storm, a
// sick file system) then fails with EINTR instead of spinning for ever.
#pragma once
#include <sys/types.h>

#include <cerrno>

namespace eng {

inline constexpr int kMaxInterruptedCalls = 100;

template <class Call>
ssize_t retryInterrupted(Call call) {
  for (int tries = 1;; ++tries) {
    ssize_t n = call();
    if (n >= 0 || errno != EINTR || tries >= kMaxInterruptedCalls) return n;
  }
}

}  // namespace eng
