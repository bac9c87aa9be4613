// One run of a level: from the moment the loader clones it (scene start or
// restart in place) until the next clone. A run is decided once: the first
// outcome, won or failed, holds, and what the same run does afterwards
// (another ball parking, two balls touching) changes nothing. Once a scene
// load or a restart in place has been asked for, the run is over and
// nothing of it counts any more.
//
// There is one current run at a time; the level loader begins each one.
#pragma once
#include <string>

class LevelRun {
 public:
  enum class Outcome { Open, Won, Failed };

  static LevelRun& current();

  // A level was just cloned: a new, open run with a new id.
  void begin();
  // Decides the run: true only for the first outcome of an open run.
  bool decide(Outcome outcome);
  // A scene load or restart in place was asked for.
  void end() { over_ = true; }

  // Changes with every run, so that steps started in one run can tell
  // whether they still belong to the current one.
  int id() const { return id_; }
  Outcome outcome() const { return outcome_; }
  bool over() const { return over_; }
  // Undecided and not over: park and contact events still count.
  bool playing() const { return !over_ && outcome_ == Outcome::Open; }

  // The win's counters were written (once per run). `raisedCurrentLevel`
  // says whether that win opened a new highest level, which a replay of
  // the same win then closes again.
  bool recordWin(bool raisedCurrentLevel);
  bool winRecorded() const { return winRecorded_; }
  // A ball of this run touched what fails it (the fail's cause, rather
  // than a stall): another ball, or a piece. The first contact is the one
  // named: its tag ("car", "wall", "sweeper", "gate").
  void noteContact(const std::string& with) {
    if (!touched_) touchedWith_ = with;
    touched_ = true;
  }
  bool touched() const { return touched_; }
  const std::string& touchedWith() const { return touchedWith_; }
  // The win panel's sequence may start: true once per run, after the win
  // is recorded (at the win, or when the gift reached through it is
  // collected).
  bool takeWinPanel();
  bool raisedCurrentLevel() const { return raisedCurrentLevel_; }

  // The hint was paid for in this run (its star is lost for this run).
  void noteHint() { hintUsed_ = true; }
  bool hintUsed() const { return hintUsed_; }

 private:
  std::string touchedWith_;
  int id_ = 0;
  Outcome outcome_ = Outcome::Open;
  bool over_ = false;
  bool winRecorded_ = false;
  bool touched_ = false;
  bool raisedCurrentLevel_ = false;
  bool winPanelTaken_ = false;
  bool hintUsed_ = false;
};
