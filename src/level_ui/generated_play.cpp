#include "level_ui/generated_play.h"

#include "engine/content/content_loader.h"
#include "engine/content/parse_context.h"
#include "generator/level_code.h"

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
  makeAhead();
  return true;
}

void GeneratedPlay::makeAhead() {
  LevelRecipe next = current_->recipe;
  next.seed += 1;  // wraps after the last seed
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

std::string GeneratedPlay::shareText() const {
  return current_ ? "Try Tintrail level " + current_->code : std::string();
}

}  // namespace level_ui
