// Generated levels made ahead: a level asked for with want() is made on a
// worker thread while the game goes on, and take() hands it over (made
// there and then when it is not ready or was never asked for). Where
// there are no threads (the browser), want() only notes the level and
// makeWanted() makes what is noted, at a moment the caller chooses.
//
// Several levels may be on their way at once (the endless run aims again
// when a fail changes what comes next); a level no longer wanted is
// dropped once its thread is done, never waited for. Main thread only.
#pragma once
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "generator/generator.h"

namespace level_ui {

struct GeneratedLevelFile {
  tintrail::generator::LevelRecipe recipe;
  std::string code;
  std::string text;  // the level file
  int32_t openedOn = 0;  // the day (UTC, daily.h) it was put on screen: a daily counts if won for that day
};

// The level file of a recipe with its code, or nullopt (with `why`).
std::optional<GeneratedLevelFile> makeGeneratedLevel(const tintrail::generator::LevelRecipe& recipe,
                                                     std::string* why = nullptr);

class LevelMaker {
 public:
  ~LevelMaker() { clear(); }
  // From now on `recipe` is the level wanted next (the one before is no
  // longer, unless taken).
  void want(const tintrail::generator::LevelRecipe& recipe);
  // The level of `recipe`: made ahead, or made now.
  std::optional<GeneratedLevelFile> take(const tintrail::generator::LevelRecipe& recipe, std::string* why = nullptr);
  // Makes the wanted level now where no thread made it (the browser).
  void makeWanted();
  // True once the wanted level is made (or nothing is wanted).
  bool wantedReady() const;
  // Waits for every level on its way and forgets them all.
  void clear();

 private:
  struct Job {
    tintrail::generator::LevelRecipe recipe;
    std::future<std::optional<GeneratedLevelFile>> made;  // on a thread, or deferred
    std::optional<std::optional<GeneratedLevelFile>> done;  // taken out of `made`
  };
  Job* find(const tintrail::generator::LevelRecipe& recipe);
  void dropUnwanted();
  std::vector<Job> jobs_;
  std::optional<tintrail::generator::LevelRecipe> wanted_;
};

}  // namespace level_ui
