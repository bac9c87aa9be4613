/*
 * Keeps a list of jobs, each a recipe with its future or finished result, and one wanted recipe.
 * want() aims at a recipe, sheds old jobs and starts a new one if needed; take() collects the
 * result, or makes the level in the call, and removes the job. Without threads the future is
 * deferred, and runs when makeWanted() or take() asks for its value.
 */
#include "level_ui/level_maker.h"

#include <chrono>

#include "engine/app/host.h"
#include "generator/level_code.h"

namespace level_ui {

using tintrail::generator::LevelRecipe;

namespace {
bool same(const LevelRecipe& a, const LevelRecipe& b) {
  return a.version == b.version && a.band == b.band && a.seed == b.seed;
}
// A zero wait just polls. A deferred future answers "deferred", not "ready", so this is false for
// one that has not run.
bool ready(const std::future<std::optional<GeneratedLevelFile>>& f) {
  return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

std::optional<GeneratedLevelFile> makeGeneratedLevel(const LevelRecipe& recipe, std::string* why) {
  auto g = tintrail::generator::generateLevel(recipe, why);
  if (!g) return std::nullopt;
  return GeneratedLevelFile{recipe, tintrail::generator::levelCode(recipe), std::move(g->text)};
}

LevelMaker::Job* LevelMaker::find(const LevelRecipe& recipe) {
  for (Job& j : jobs_)
    if (same(j.recipe, recipe)) return &j;
  return nullptr;
}

void LevelMaker::dropUnwanted() {
  // A thread's future blocks in its destructor until the level is made:
  // keep the ones still working until they are done.
  std::erase_if(jobs_, [&](Job& j) {
    if (wanted_ && same(j.recipe, *wanted_)) return false;
    return j.done.has_value() || !j.made.valid() || ready(j.made) ||
           !eng::Host::threadsAvailable();  // a deferred one never started: nothing to wait for
  });
}

void LevelMaker::want(const LevelRecipe& recipe) {
  wanted_ = recipe;
  // wanted_ is set first, so that a job already under way for this recipe is kept and found again
  // below.
  dropUnwanted();
  if (find(recipe)) return;
  const auto policy = eng::Host::threadsAvailable() ? std::launch::async : std::launch::deferred;
  // On a thread it gives way to the frames: the level is wanted only later.
  const bool onThread = policy == std::launch::async;
  jobs_.push_back({recipe,
                   std::async(policy,
                              [recipe, onThread] {
                                if (onThread) eng::Host::lowerThisThread();
                                return makeGeneratedLevel(recipe);
                              }),
                   std::nullopt});
}

std::optional<GeneratedLevelFile> LevelMaker::take(const LevelRecipe& recipe, std::string* why) {
  Job* j = find(recipe);
  std::optional<GeneratedLevelFile> out;
  if (j && j->done) {
    out = std::move(*j->done);
  } else if (j && j->made.valid()) {
    // Blocks until the thread is done, or runs the deferred job here. The job was started without
    // `why`, so a failure gets the general text below.
    out = j->made.get();
  } else {
    out = makeGeneratedLevel(recipe, why);
  }
  if (j) std::erase_if(jobs_, [&](const Job& k) { return &k == j; });
  if (!out && why && why->empty()) *why = "the level could not be made";
  if (wanted_ && same(*wanted_, recipe)) wanted_.reset();
  return out;
}

void LevelMaker::makeWanted() {
  if (!wanted_ || eng::Host::threadsAvailable()) return;  // a thread is making it
  Job* j = find(*wanted_);
  // A future gives its value once, so the result is moved to done for take() to find.
  if (j && !j->done && j->made.valid()) j->done = j->made.get();
}

bool LevelMaker::wantedReady() const {
  if (!wanted_) return true;
  for (const Job& j : jobs_)
    if (same(j.recipe, *wanted_))
      return j.done.has_value() || (eng::Host::threadsAvailable() && j.made.valid() && ready(j.made));
  return false;
}

void LevelMaker::clear() {
  // Deferred jobs are not waited for, as wait() would run the generator just to throw the level
  // away.
  for (Job& j : jobs_)
    if (j.made.valid() && eng::Host::threadsAvailable()) j.made.wait();
  jobs_.clear();
  wanted_.reset();
}

}  // namespace level_ui
