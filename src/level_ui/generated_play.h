// The generated level the level scene plays in place of a pack level (a
// level code given to the program, a shared link): its recipe, its code and
// its file. Next and Skip move on to the next seed of the same band, which
// is made ahead on a worker thread while the current one is played (in the
// browser, which has one thread, when it is asked for).
//
// One for the process, main thread only.
#pragma once
#include <future>
#include <optional>
#include <string>

#include "engine/content/blueprint.h"
#include "generator/generator.h"

namespace level_ui {

struct GeneratedLevelFile {
  tintrail::generator::LevelRecipe recipe;
  std::string code;
  std::string text;  // the level file
  int32_t openedOn = 0;  // the day (UTC, daily.h) it was put on screen: a daily counts if won for that day
};

class GeneratedPlay {
 public:
  static GeneratedPlay& instance();

  bool active() const { return current_.has_value(); }
  const GeneratedLevelFile& current() const { return *current_; }

  // Plays the level of `recipe` from now on (made here, at once); false,
  // with the reason, when this build cannot make it.
  bool start(const tintrail::generator::LevelRecipe& recipe, std::string* why = nullptr);
  // Moves on to the next level of the series (the one made ahead).
  void advance();
  // Back to the pack levels.
  void stop();

  // The current level as a template of the content (made once per level);
  // throws eng::ContentError when the game refuses it.
  eng::Template levelTemplate();

  // The current level was won: a daily played on its own day joins the
  // days won in the progress book.
  void recordWin() const;

  // What the share button offers for the current level.
  std::string shareText() const;

 private:
  void makeAhead();
  std::optional<GeneratedLevelFile> current_;
  eng::Template template_;
  std::future<std::optional<GeneratedLevelFile>> ahead_;
};

// The level file of a recipe with its code, or nullopt (with `why`).
std::optional<GeneratedLevelFile> makeGeneratedLevel(const tintrail::generator::LevelRecipe& recipe,
                                                     std::string* why = nullptr);

}  // namespace level_ui
