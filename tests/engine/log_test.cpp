// The debug log keeps the latest lines; indices never go back.
#include <gtest/gtest.h>

#include "engine/app/log.h"

using eng::Log;

TEST(Log, KeepsTheLatestLinesWithIndicesThatOnlyGrow) {
  Log::clear();
  const size_t total = Log::kKeptLines * 3 + 17;
  for (size_t i = 0; i < total; ++i) Log::write("line " + std::to_string(i));
  EXPECT_EQ(Log::size(), total);
  EXPECT_EQ(Log::first(), total - Log::kKeptLines);
  // From 0: whatever is still kept, oldest first.
  auto kept = Log::since(0);
  ASSERT_EQ(kept.size(), Log::kKeptLines);
  EXPECT_EQ(kept.front(), "line " + std::to_string(total - Log::kKeptLines));
  EXPECT_EQ(kept.back(), "line " + std::to_string(total - 1));
  // From a recent index: exactly the lines written since.
  auto recent = Log::since(total - 3);
  EXPECT_EQ(recent, (std::vector<std::string>{"line " + std::to_string(total - 3), "line " + std::to_string(total - 2),
                                              "line " + std::to_string(total - 1)}));
  EXPECT_TRUE(Log::since(total).empty());
  EXPECT_TRUE(Log::since(total + 100).empty());
  Log::write("after");
  EXPECT_EQ(Log::since(total), std::vector<std::string>{"after"});
  Log::clear();
  EXPECT_EQ(Log::size(), 0u);
  EXPECT_TRUE(Log::since(0).empty());
}
