/*
 * Runs a series of generated levels on two makers: opening_ holds levels likely to be opened soon,
 * maker_ the one after the current level. start() and startEndless() take from opening_, clear the
 * old series and call show(), which at once asks maker_ for nextRecipe(); advance() later takes
 * that recipe. For the endless run, run_ mirrors the progress book and runMovedOn_ tells whether
 * it already stands past the level on show. An endless win or fail is written to the book first,
 * and then the level made ahead is aimed again.
 */
#include "level_ui/generated_play.h"

#include <chrono>

#include "engine/content/content_loader.h"
#include "engine/content/parse_context.h"
#include "engine/time/wall_clock.h"
#include "level_ui/daily.h"
#include "level_ui/endless.h"
#include "progress/progress_file.h"
#include "progress/saturating.h"

namespace level_ui {

using tintrail::generator::LevelRecipe;

GeneratedPlay& GeneratedPlay::instance() {
  static GeneratedPlay play;
  return play;
}

bool GeneratedPlay::show(std::optional<GeneratedLevelFile> level) {
  if (!level) return false;
  current_ = std::move(level);
  current_->openedOn = daily::dayOf(eng::WallClock::utcSeconds());
  // The cached template belongs to the level before; levelTemplate() builds a new one when asked.
  template_.reset();
  maker_.want(nextRecipe());
  return true;
}

bool GeneratedPlay::start(const LevelRecipe& recipe, std::string* why) {
  auto made = opening_.take(recipe, why);
  if (!made) return false;
  // Comes after the take has succeeded: stop() drops the current level, so a recipe that fails
  // leaves the running series as it was.
  stop();
  return show(std::move(made));
}

bool GeneratedPlay::startEndless(std::string* why) {
  ProgressRecord book = ProgressFile::Load();
  if (!book.endless) {
    book.endless = endless::begin();
    // Saved before the level is made, so that the salt drawn stays the player's even when the take
    // below fails.
    ProgressFile::Save(book);
  }
  auto made = opening_.take(endless::recipeOf(*book.endless), why);
  if (!made) return false;
  stop();
  endless_ = true;
  run_ = *book.endless;
  runMovedOn_ = false;
  return show(std::move(made));
}

void GeneratedPlay::expect(const LevelRecipe& recipe) { opening_.want(recipe); }

void GeneratedPlay::expectEndless() {
  const ProgressRecord book = ProgressFile::Load();
  if (book.endless) expect(endless::recipeOf(*book.endless));
}

LevelRecipe GeneratedPlay::nextRecipe() const {
  // Until the end is recorded, run_ stands at the level on show and the following one is predicted
  // from its fails; after a win run_ stands there already.
  if (endless_) return runMovedOn_ ? endless::recipeOf(run_) : endless::recipeAfter(run_);
  LevelRecipe next = current_->recipe;
  // After a daily, levels of its band that are no day's daily.
  next.seed = daily::dayOfRecipe(next) >= 0 ? next.seed & 0x7FFFFFFFu : next.seed + 1;
  return next;
}

void GeneratedPlay::advance() {
  if (!current_) return;
  if (endless_) {
    if (!runMovedOn_) {
      // Left without a win (Skip): the run moves on all the same.
      ProgressRecord book = ProgressFile::Load();
      book.endless = endless::ended(book.endless.value_or(run_), false, 0);
      ProgressFile::Save(book);
      run_ = *book.endless;
    }
    // The level shown next is the one run_ stands at, so its wins and fails count again.
    runMovedOn_ = false;
  }
  const LevelRecipe next = endless_ ? endless::recipeOf(run_) : nextRecipe();
  // Not seen for a version this build makes; stay on the level rather than play nothing.
  if (!show(maker_.take(next))) maker_.want(next);
}

void GeneratedPlay::stop() {
  maker_.clear();
  current_.reset();
  template_.reset();
  endless_ = false;
  runMovedOn_ = false;
}

eng::Template GeneratedPlay::levelTemplate() {
  if (!current_) return nullptr;
  if (!template_) {
    eng::ContentLoader* content = eng::ContentLoader::current();
    if (!content) return nullptr;
    const std::string rel = "levels/generated/" + current_->code + ".json";
    eng::ParseCtx ctx(content, rel, "", nullptr);
    nlohmann::json level = nlohmann::json::parse(current_->text);
    level.erase("generator");  // what made it: for people and tools, not an object key
    template_ = content->templateFromJson(level, rel, ctx);
  }
  return template_;
}

void GeneratedPlay::recordWin(int stars) {
  if (!current_) return;
  if (endless_) {
    if (runMovedOn_) return;  // a replay of a level the run has passed
    ProgressRecord book = ProgressFile::Load();
    book.endless = endless::ended(book.endless.value_or(run_), true, stars);
    ProgressFile::Save(book);
    run_ = *book.endless;
    runMovedOn_ = true;
    maker_.want(nextRecipe());
    return;
  }
  const int32_t day = daily::dayOfRecipe(current_->recipe);
  if (day < 0 || day != current_->openedOn) return;  // not a daily, or not played on its day
  ProgressRecord book = ProgressFile::Load();
  // insert() reports false for a day already won, and the book is then not written again.
  if (book.dailyWon.insert(day).second) ProgressFile::Save(book);
}

void GeneratedPlay::recordFail() {
  if (!endless() || runMovedOn_) return;
  ProgressRecord book = ProgressFile::Load();
  EndlessProgress run = book.endless.value_or(run_);
  run.fails = SaturatingAdd(run.fails, 1);
  book.endless = run;
  ProgressFile::Save(book);
  run_ = run;
  // Away from the band limits, the first fail moves the next level from one band up to the same
  // band, and the second to one down; a third changes nothing, so want() keeps the job it has.
  maker_.want(nextRecipe());
}

void GeneratedPlay::makeAheadNow() {
  if (maker_.wantedReady()) return;
  const auto start = std::chrono::steady_clock::now();
  maker_.makeWanted();
  if (maker_.wantedReady())
    lastMakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string GeneratedPlay::label() const {
  if (!current_) return {};
  // After a win run_.level is already one ahead: with level 5 won it holds 6, and the label still
  // says 5.
  if (endless_)
    return "Endless " + std::to_string(run_.level - (runMovedOn_ ? 1 : 0)) + " (band " +
           std::to_string(current_->recipe.band) + ")";
  // The day's level says whose day it is; its code is on the share button.
  if (int32_t day = daily::dayOfRecipe(current_->recipe); day >= 0) {
    daily::Date d = daily::dateOf(day);
    return "Daily " + std::to_string(d.day) + " " + daily::monthName(d.month);
  }
  return "Level " + current_->code;
}

std::string GeneratedPlay::shareText() const {
  return current_ ? "Try Tintrail level " + current_->code : std::string();
}

}  // namespace level_ui
