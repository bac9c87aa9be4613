// The generated level the level scene plays in place of a pack level: its
// recipe, its code and its file, and the series it belongs to. A level
// code (given to the program, a shared link) starts a series of the seeds
// after it in its band; the daily goes on to levels of its band that are no
// day's daily; the endless run (endless.h) goes on at the band the player's
// results choose. Next and Skip move on to the next level of the series,
// which is made ahead while the current one is played (level_maker.h).
//
// One for the process, main thread only.
#pragma once
#include <optional>
#include <string>

#include "engine/content/blueprint.h"
#include "generator/generator.h"
#include "level_ui/level_maker.h"
#include "progress/progress_record.h"

namespace level_ui {

class GeneratedPlay {
 public:
  static GeneratedPlay& instance();

  bool active() const { return current_.has_value(); }
  const GeneratedLevelFile& current() const { return *current_; }
  // The level on show is one of the endless run.
  bool endless() const { return active() && endless_; }

  // Plays the level of `recipe` from now on (made here, at once); false,
  // with the reason, when this build cannot make it.
  bool start(const tintrail::generator::LevelRecipe& recipe, std::string* why = nullptr);
  // Plays the player's endless run from the level it stands at.
  bool startEndless(std::string* why = nullptr);
  // The level of `recipe` is likely to be opened soon (the calendar is open
  // on its day): it is made ahead on a worker thread, so that start() finds
  // it made instead of making it in the frame of the tap.
  void expect(const tintrail::generator::LevelRecipe& recipe);
  // The same for the level the endless run stands at, when the player has
  // a run (a new run's first level depends on a draw made when it starts).
  void expectEndless();
  // Moves on to the next level of the series (the one made ahead). A level
  // of the endless run left without a win is skipped: the run moves on.
  void advance();
  // Back to the pack levels.
  void stop();

  // The current level as a template of the content (made once per level);
  // throws eng::ContentError when the game refuses it.
  eng::Template levelTemplate();

  // The current level was won with `stars`: a daily played on its own day
  // joins the days won, a level of the endless run moves the run on (once,
  // however often it is replayed).
  void recordWin(int stars);
  // The current level failed: the endless run counts it (its band may
  // follow) and aims the level made ahead again.
  void recordFail();

  // What the in-play bar calls the level: "Level CODE", or "Endless N
  // (band B)" in the endless run.
  std::string label() const;
  // What the share button offers for the current level.
  std::string shareText() const;

  // Where there are no threads: makes the level that comes next now, if
  // it is not made yet (the level scene calls this at a quiet moment).
  void makeAheadNow();
  bool aheadReady() const { return maker_.wantedReady(); }
  // How long the last makeAheadNow() that made a level took (ms).
  double lastMakeMs() const { return lastMakeMs_; }

 private:
  // The level that comes after the current one.
  tintrail::generator::LevelRecipe nextRecipe() const;
  bool show(std::optional<GeneratedLevelFile> level);
  std::optional<GeneratedLevelFile> current_;
  eng::Template template_;
  LevelMaker maker_;
  LevelMaker opening_;  // levels expected to be opened next (expect())
  bool endless_ = false;
  // The endless level on show, as the book stood when it was opened, and
  // whether its end was written to the book already (a win).
  EndlessProgress run_;
  bool runMovedOn_ = false;
  double lastMakeMs_ = 0;
};

}  // namespace level_ui
