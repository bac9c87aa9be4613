// The storage objects and components come from: blocks of every size stay
// apart, keep what was written to them while others come and go, and are
// aligned as the ordinary heap's.
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/pooled.h"

namespace {

struct Block {
  void* at;
  std::size_t bytes;
  unsigned char fill;
};

bool holds(const Block& b) {
  auto* p = static_cast<const unsigned char*>(b.at);
  for (std::size_t i = 0; i < b.bytes; ++i)
    if (p[i] != b.fill) return false;
  return true;
}

TEST(Pooled, BlocksOfMixedSizesStayApartAndAlignedWhileOthersAreFreedAndReused) {
  const std::size_t sizes[] = {1, 15, 16, 17, 200, 511, 512, 513, 4096};
  std::vector<Block> live;
  unsigned char fill = 0;
  auto take = [&](std::size_t bytes) {
    Block b{eng::pooled::allocate(bytes), bytes, ++fill};
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % 16, 0u) << bytes;
    std::memset(b.at, b.fill, bytes);
    live.push_back(b);
  };
  for (int round = 0; round < 3000; ++round) take(sizes[round % std::size(sizes)]);
  // Free every other block, then fill the holes with new ones.
  std::vector<Block> kept;
  for (std::size_t i = 0; i < live.size(); ++i) {
    if (i % 2)
      eng::pooled::release(live[i].at, live[i].bytes);
    else
      kept.push_back(live[i]);
  }
  live = kept;
  for (int round = 0; round < 3000; ++round) take(sizes[(round * 7) % std::size(sizes)]);
  for (const Block& b : live) EXPECT_TRUE(holds(b)) << b.bytes << " bytes, fill " << int(b.fill);
  for (const Block& b : live) eng::pooled::release(b.at, b.bytes);
}

}  // namespace
