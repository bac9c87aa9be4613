// Generated levels: read back from their file as the game reads them, every
// one keeps the rules, has a plan with the hint margin that the solver finds
// on its own, is as hard as its band asks, and comes out the same every time.
#include "build_info.h"
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "generator/generator.h"
#include "generator/pieces.h"
#include "solver/drive_sim.h"
#include "solver/hint_plan.h"
#include "solver/level_reader.h"
#include "solver/level_validator.h"
#include "solver/plan_file.h"
#include "solver/portable_log2.h"

using namespace tintrail;
using generator::LevelRecipe;

namespace {

solver::LevelModel readBack(const std::string& text) {
  return solver::readLevelJson(nlohmann::json::parse(text), "generated", TINTRAIL_SOURCE_CONTENT);
}

// Seeds per band here; tintrail-levels band runs the 1,000 (docs/performance.md).
constexpr uint32_t kSeeds = 5;

}  // namespace

class GeneratedBand : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedBand, EveryLevelIsProvenFromItsFile) {
  const int bandNo = GetParam();
  const generator::Band band = generator::band(bandNo, generator::kGeneratorVersion);
  for (uint32_t seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("band " + std::to_string(bandNo) + " seed " + std::to_string(seed));
    std::string why;
    auto g = generator::generateLevel({generator::kGeneratorVersion, bandNo, seed}, &why);
    ASSERT_TRUE(g) << why;
    const solver::LevelModel level = readBack(g->text);
    for (const auto& p : solver::validateLevel(level)) ADD_FAILURE() << p.rule << ": " << p.message;
    ASSERT_EQ(level.balls.size(), g->level.balls.size());
    EXPECT_GE(static_cast<int>(level.balls.size()), band.minBalls);
    EXPECT_LE(static_cast<int>(level.balls.size()), band.maxBalls);
    for (size_t i = 0; i < level.balls.size(); ++i) {
      EXPECT_EQ(level.balls[i].position, g->level.balls[i].position) << "the file moved a ball";
      EXPECT_EQ(level.spots[i].position, g->level.spots[i].position) << "the file moved a spot";
    }

    // The solver, from the file alone: a plan, rated at least the band's floor.
    solver::SolveOptions o;
    o.timeLimitSeconds = 1e6;
    const solver::Routes routes = solver::buildRoutes(level, o);
    const solver::Solution s = solver::solveWithRoutes(level, routes, o);
    ASSERT_TRUE(s.solved) << s.reason;
    EXPECT_GE(s.difficulty, band.minDifficulty);

    // The hint finds a plan that keeps half a unit between balls.
    const solver::Hint hint = solver::planHint(level, routes, {});
    ASSERT_TRUE(hint.found) << hint.reason;
    EXPECT_GE(hint.margin, 0.5f - 1e-6f);

    // The band's pieces are in the file as laid.
    EXPECT_EQ(static_cast<int>(level.zones.size()), band.zones);
    EXPECT_EQ(static_cast<int>(level.gates.size()), band.gates);
    EXPECT_EQ(level.switches.size(), level.gates.size());
    EXPECT_EQ(static_cast<int>(level.sweepers.size()), band.sweepers);
    EXPECT_GE(static_cast<int>(level.walls.size()), band.walls + band.gates > 0 ? 1 : 0);
    EXPECT_EQ(level.walls.size(), g->level.walls.size());
    for (size_t k = 0; k < level.sweepers.size(); ++k) {
      const auto &a = level.sweepers[k], &b = g->level.sweepers[k];
      EXPECT_TRUE(a.shape.center == b.shape.center && a.shape.angle == b.shape.angle && a.speed == b.speed &&
                  a.travel == b.travel && a.track == b.track)
          << "the file moved " << a.name;
    }

    // From band 2 up, straight lines for every ball lose.
    if (band.refuseStraight) {
      std::vector<std::vector<solver::Vec2>> straight(level.balls.size());
      EXPECT_FALSE(solver::simulateDrive(level, straight).won);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, GeneratedBand, ::testing::Range(1, generator::kBandCount + 1));

TEST(Generator, SameRecipeSameFileAndSeedsDiffer) {
  std::set<std::string> texts;
  for (uint32_t seed = 0; seed < 20; ++seed) {
    const LevelRecipe r{generator::kGeneratorVersion, 3, seed};
    auto a = generator::generateLevel(r), b = generator::generateLevel(r);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->text, b->text);
    texts.insert(a->text);
  }
  EXPECT_EQ(texts.size(), 20u) << "two seeds gave the same level";
}

// The files of a few recipes of each version, by digest: a change here
// changes players' levels for these seeds, which needs a new generator
// version (version 1 is still made as it was).
TEST(Generator, PinnedLevels) {
  const struct {
    int version, band;
    uint32_t seed;
    const char* digest;
  } cases[] = {
      {1, 1, 0, "8cf47914b11a1b0c"}, {1, 2, 1, "6fe3b17fe1063948"}, {1, 3, 2, "bca82bcb673f1a80"},
      {1, 4, 3, "9d1743eb5c6acf60"}, {1, 5, 4, "6eea46c09ab57bf0"}, {1, 5, 4000000000u, "ff1cd818583dc3fa"},
      {2, 1, 0, "40d6d131696d2670"}, {2, 3, 2, "fb8d4b7915f3e567"}, {2, 4, 3, "7b549d4158aff2d7"}, {2, 5, 4, "ae28689f9ecdd28a"}, {2, 5, 4000000000u, "c8b0b6ea4da9e284"},
  };
  for (const auto& c : cases) {
    auto g = generator::generateLevel({c.version, c.band, c.seed});
    ASSERT_TRUE(g);
    EXPECT_EQ(solver::fileDigest(g->text), c.digest) << "version " << c.version << " band " << c.band << " seed " << c.seed;
  }
}

TEST(Generator, RefusesWhatItDoesNotMake) {
  const struct {
    LevelRecipe recipe;
    const char* says;
  } cases[] = {
      {{generator::kGeneratorVersion + 1, 1, 0}, "version"},
      {{0, 1, 0}, "version"},
      {{generator::kGeneratorVersion, 0, 0}, "bands"},
      {{generator::kGeneratorVersion, generator::kBandCount + 1, 0}, "bands"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(generator::generateLevel(c.recipe, &why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

// The generator lays levels out for fixed sizes; the templates must agree.
TEST(Generator, PiecesMatchTheTemplates) {
  const nlohmann::json j = {{"children",
                             {{{"prefab", "prefabs/ground.json"}},
                              {{"prefab", "prefabs/ball.json"}, {"position", {0, 0}}},
                              {{"prefab", "prefabs/spot.json"}, {"position", {2, 0}}},
                              {{"prefab", "prefabs/coin.json"}, {"position", {4, 0}}}}}};
  const solver::LevelModel t = solver::readLevelJson(j, "templates", TINTRAIL_SOURCE_CONTENT);
  const generator::Pieces p;
  EXPECT_EQ(t.balls.at(0).radius, p.ballRadius);
  EXPECT_EQ(t.spots.at(0).radius, p.spotRadius);
  EXPECT_EQ(t.coins.at(0).radius, p.coinRadius);
  EXPECT_EQ(t.speed, p.speed);
  EXPECT_EQ(t.frameTime, p.frameTime);
}

TEST(PortableLog2, AgreesWithTheLibrary) {
  for (double x : {1.0, 1.5, 2.0, 3.0, 7.0, 10.0, 1000.0 / 3.0, 4096.0, 0.125, 977.0})
    EXPECT_NEAR(solver::portableLog2(x), std::log2(x), 1e-13) << x;
  EXPECT_EQ(solver::portableLog2(8.0), 3.0);
}
