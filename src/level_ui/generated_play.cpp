#include "level_ui/generated_play.h"

#include "engine/content/content_loader.h"
#include "engine/content/parse_context.h"
#include "engine/time/wall_clock.h"
#include "generator/level_code.h"
#include "level_ui/daily.h"
#include "progress/progress_file.h"

namespace level_ui {

using tintrail::generator::LevelRecipe;

std::optional<GeneratedLevelFile> makeGeneratedLevel(const LevelRecipe& recipe, std::string* why) {
  auto g = tintrail::generator::generateLevel(recipe, why);
  if (!g) return std::nullopt;
  return GeneratedLevelFile{recipe, tintrail::generator::levelCode(recipe), std::move(g->text)};
}

GeneratedPlay& GeneratedPlay::instance() {
  static GeneratedPlay play;
  return play;
}

bool GeneratedPlay::start(const LevelRecipe& recipe, std::string* why) {
  auto made = makeGeneratedLevel(recipe, why);
  if (!made) return false;
  stop();
  current_ = std::move(made);
  current_->openedOn = daily::dayOf(eng::WallClock::utcSeconds());
  makeAhead();
  return true;
}

void GeneratedPlay::makeAhead() {
  LevelRecipe next = current_->recipe;
  // After a daily, levels of its band that are no day's daily.
  next.seed = daily::dayOfRecipe(next) >= 0 ? next.seed & 0x7FFFFFFFu : next.seed + 1;
#ifdef __EMSCRIPTEN__
  const auto policy = std::launch::deferred;  // one thread: made when Next asks for it
#else
  const auto policy = std::launch::async;
#endif
  ahead_ = std::async(policy, [next] { return makeGeneratedLevel(next); });
}

void GeneratedPlay::advance() {
  if (!current_) return;
  std::optional<GeneratedLevelFile> next = ahead_.valid() ? ahead_.get() : std::nullopt;
  if (!next) {
    // Not seen for a version this build makes; stay on the level rather than play nothing.
    makeAhead();
    return;
  }
  current_ = std::move(next);
  current_->openedOn = daily::dayOf(eng::WallClock::utcSeconds());
  template_.reset();
  makeAhead();
}

void GeneratedPlay::stop() {
  if (ahead_.valid()) ahead_.wait();
  ahead_ = {};
  current_.reset();
  template_.reset();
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

void GeneratedPlay::recordWin() const {
  if (!current_) return;
  const int32_t day = daily::dayOfRecipe(current_->recipe);
  if (day < 0 || day != current_->openedOn) return;  // not a daily, or not played on its day
  ProgressRecord book = ProgressFile::Load();
  if (book.dailyWon.insert(day).second) ProgressFile::Save(book);
}

std::string GeneratedPlay::shareText() const {
  return current_ ? "Try Tintrail level " + current_->code : std::string();
}

}  // namespace level_ui
