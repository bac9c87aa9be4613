// Storage for scene objects and components. Each size (rounded up to 16
// bytes, up to 512) has its own runs of blocks, so the objects and
// components a frame walks lie next to each other in creation order rather
// than among everything else the heap holds; with 100,000 objects that is
// the difference between the frame fitting the cache or not. A freed block
// goes to the next allocation of its size; runs are kept for the process.
#pragma once
#include <cstddef>

namespace eng::pooled {

void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;

}  // namespace eng::pooled

// Class-level allocation through the pool. Under AddressSanitizer objects
// stay on the ordinary heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOLED_ALLOCATION
#else
#define ENG_POOLED_ALLOCATION                                                                   \
  static void* operator new(std::size_t bytes) { return ::eng::pooled::allocate(bytes); }     \
  static void operator delete(void* block, std::size_t bytes) noexcept {                       \
    ::eng::pooled::release(block, bytes);                                                       \
  }
#endif
