/*
 * Turns a recipe into a finished level by laying out candidates until one is proven. Version and
 * band are range-checked first; then a single random stream, seeded from all three recipe numbers,
 * feeds the routes and the pieces. The proof refuses a layout or supplies the solution, and the
 * first proven layout is named, described and written out as text.
 */
#include "generator/generator.h"

#include "generator/gen_random.h"
#include "generator/level_idea.h"
#include "generator/level_proof.h"
#include "generator/level_writer.h"
#include "generator/piece_layout.h"
#include "generator/route_layout.h"

namespace tintrail::generator {

namespace {

constexpr int kAttempts = 400;

// One stream per (version, band, seed): neighbouring seeds and bands draw
// unrelated numbers.
uint64_t streamOf(const LevelRecipe& r) {
  // The seed fills the low 32 bits, the band starts at bit 32 and the version at bit 40, so valid
  // recipes never share a starting state.
  GenRandom mix((static_cast<uint64_t>(r.version) << 40) ^ (static_cast<uint64_t>(r.band) << 32) ^ r.seed);
  return mix.next();
}

}  // namespace

std::optional<GeneratedLevel> generateLevel(const LevelRecipe& recipe, std::string* why) {
  if (recipe.version < kOldestGeneratorVersion || recipe.version > kGeneratorVersion) {
    if (why) *why = "this build makes generator versions " + std::to_string(kOldestGeneratorVersion) + " to " +
                    std::to_string(kGeneratorVersion) + ", not " + std::to_string(recipe.version);
    return std::nullopt;
  }
  if (recipe.band < 1 || recipe.band > kBandCount) {
    if (why) *why = "bands are 1 to " + std::to_string(kBandCount);
    return std::nullopt;
  }
  const Band b = band(recipe.band, recipe.version);
  const Pieces pieces;
  GenRandom rng(streamOf(recipe));
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    std::optional<Layout> layout = layRoutes(rng, b, pieces);
    // A refused layout is dropped whole, but the stream has moved on, so the next attempt draws
    // fresh numbers. Adding, removing or reordering a draw therefore changes what later attempts
    // lay.
    if (!layout || !layPieces(rng, b, *layout)) continue;
    Proof proof = proveLayout(*layout, b);
    if (!proof.proven) continue;
    GeneratedLevel g;
    g.recipe = recipe;
    // The layout's level is moved from here on, so later steps read g.level; the name and idea
    // must be set before the text is written.
    g.level = std::move(layout->level);
    g.level.name = "Band " + std::to_string(recipe.band) + ", seed " + std::to_string(recipe.seed);
    g.level.idea = describeIdea(g.level, proof.solution);
    g.solution = std::move(proof.solution);
    g.planClearance = proof.planClearance;
    g.attempts = attempt;
    g.text = levelFileText(g.level, {{"version", recipe.version}, {"band", recipe.band}, {"seed", recipe.seed}});
    return g;
  }
  if (why) *why = "no layout proven in " + std::to_string(kAttempts) + " attempts";
  return std::nullopt;
}

}  // namespace tintrail::generator
