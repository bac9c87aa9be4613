#include "engine/core/pooled.h"

#include <array>
#include <mutex>
#include <new>

namespace eng::pooled {

namespace {
constexpr std::size_t kGrain = 16;  // the default new alignment
constexpr std::size_t kLargest = 512;
constexpr std::size_t kRun = 64 * 1024;
constexpr std::size_t kSizes = kLargest / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex lock;  // objects are made on the main thread; the lock costs nothing there
  std::array<FreeBlock*, kSizes> freed{};
  std::array<char*, kSizes> next{};  // the unused end of each size's newest run
  std::array<char*, kSizes> end{};
};

// Never destroyed: objects may be deleted after static destructors ran.
Pools& pools() {
  static Pools* p = new Pools;
  return *p;
}

std::size_t sizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
}  // namespace

void* allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t k = sizeClass(bytes), size = (k + 1) * kGrain;
  Pools& p = pools();
  std::lock_guard<std::mutex> hold(p.lock);
  if (FreeBlock* b = p.freed[k]) {
    p.freed[k] = b->next;
    return b;
  }
  if (p.next[k] == p.end[k]) {
    p.next[k] = static_cast<char*>(::operator new(kRun / size * size));
    p.end[k] = p.next[k] + kRun / size * size;
  }
  void* b = p.next[k];
  p.next[k] += size;
  return b;
}

void release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  Pools& p = pools();
  std::lock_guard<std::mutex> hold(p.lock);
  auto* b = static_cast<FreeBlock*>(block);
  const std::size_t k = sizeClass(bytes);
  b->next = p.freed[k];
  p.freed[k] = b;
}

}  // namespace eng::pooled
