// The packs of the pieces: every level reads, keeps the rules, is proved
// with a hand's margin (0.5 between balls and from every moving piece, the
// hint's rule) and is solved for the bot, and each pack teaches its piece
// first and then rises.
#include "build_info.h"
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <tuple>

#include "solver/level_reader.h"
#include "solver/level_validator.h"
#include "solver/solver.h"
#include "cached_plan.h"

using namespace tintrail::solver;

namespace {

const char* const kPacks[] = {"walls", "sweepers", "mud_boost", "gates"};
constexpr int kPerPack = 25;

std::string packLevel(const std::string& pack, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/level_%02d.json", n);
  return std::string(TINTRAIL_SOURCE_CONTENT) + "/levels/" + pack + name;
}

bool hasItsPiece(const std::string& pack, const LevelModel& l) {
  if (pack == "walls") return !l.walls.empty();
  if (pack == "sweepers") return !l.sweepers.empty();
  if (pack == "mud_boost") return !l.zones.empty();
  return !l.gates.empty() && !l.switches.empty();
}

bool says(const std::string& idea, const std::string& word) {
  std::string lower = idea;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

}  // namespace

class PackLevel : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(PackLevel, IsProvedWithAHandsMargin) {
  const std::string pack = std::get<0>(GetParam());
  const std::string path = packLevel(pack, std::get<1>(GetParam()));
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  LevelModel l = readLevelFile(path, TINTRAIL_SOURCE_CONTENT);
  EXPECT_FALSE(l.idea.empty());
  // The idea names what moves and the ground the level holds.
  bool mud = false, boost = false;
  for (const auto& z : l.zones) (z.factor < 1.f ? mud : boost) = true;
  EXPECT_TRUE(!mud || says(l.idea, "mud")) << path << ": " << l.idea;
  EXPECT_TRUE(!boost || says(l.idea, "boost")) << path << ": " << l.idea;
  EXPECT_TRUE(l.sweepers.empty() || says(l.idea, "sweeper")) << path << ": " << l.idea;
  EXPECT_TRUE(l.gates.empty() || says(l.idea, "gate")) << path << ": " << l.idea;
  EXPECT_TRUE(hasItsPiece(pack, l)) << path;
  for (const auto& p : validateLevel(l)) ADD_FAILURE() << p.rule << ": " << p.message;
  SolveOptions wide;
  wide.ballMargin = 0.5f;
  wide.firstPlan = true;
  wide.timeLimitSeconds = 1e6;
  Solution hint = solveLevel(l, wide);
  ASSERT_TRUE(hint.solved) << hint.reason;
  EXPECT_TRUE(hint.drive.won);
  if (l.balls.size() > 1) {
    EXPECT_GE(hint.drive.minClearance, 0.5f - 1e-4f);
  }
  // The bot's plan: the shortest at the usual margin.
  SolveOptions usual;
  usual.timeLimitSeconds = 1e6;
  Solution bot = solveLevel(l, usual);
  ASSERT_TRUE(bot.solved) << bot.reason;
  EXPECT_TRUE(bot.drive.won);
}

// The plan file's plan of the level (solved keeping the hint's margin from
// the other balls and every moving piece) wins, takes every coin and keeps
// that margin between balls on replay: the three stars are in reach by a
// safe plan. When this fails after a level was edited:
// build/tintrail-levels plans (it names a level whose coins need re-placing).
TEST_P(PackLevel, HasASafePlanTakingEveryCoin) {
  char name[48];
  std::snprintf(name, sizeof name, "%s/level_%02d.json", std::get<0>(GetParam()), std::get<1>(GetParam()));
  auto r = replayCachedPlan(name);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->drive.won) << "contact: ball " << r->drive.contactA << " and " << r->drive.contactB << r->drive.contactPiece;
  EXPECT_EQ(r->drive.coinsTaken, static_cast<int>(r->level.coins.size()));
  if (r->level.balls.size() > 1) {
    EXPECT_GE(r->drive.minClearance, 0.5f - 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, PackLevel,
                         ::testing::Combine(::testing::ValuesIn(kPacks), ::testing::Range(1, kPerPack + 1)));

TEST(Packs, TeachTheirPieceFirstThenRise) {
  for (const char* pack : kPacks) {
    LevelModel first = readLevelFile(packLevel(pack, 1), TINTRAIL_SOURCE_CONTENT);
    EXPECT_LE(first.balls.size(), 2u) << pack;
    double before = 0.0;
    SolveOptions usual;
    usual.timeLimitSeconds = 1e6;
    for (int n = 4; n <= kPerPack; ++n) {
      Solution s = solveLevel(readLevelFile(packLevel(pack, n), TINTRAIL_SOURCE_CONTENT), usual);
      EXPECT_GE(s.difficulty, before - 1e-9) << pack << " level " << n;
      before = s.difficulty;
    }
  }
}
