// Progress that lives in memory only, for the rest of the run.
//
// The files of progress (the save record, the progress book) are normally
// the only truth. When a save fails (a full or read-only data folder), or
// when a file is there but cannot be read and so must not be written over,
// its kept file (kept_file.h) holds the record of that moment: loads return
// it and saves change it, so the game plays on exactly as if the file had
// taken every change. A held record belongs to one file; pointing the game
// at another data folder leaves it behind.
//
// This class is what the kept files share: why a record is held, the count
// of the times progress started to live in memory (the notice tells the
// player once each time), and a reset for tests.
#pragma once
#include <functional>

class UnsavedProgress {
 public:
  enum class Why {
    SaveFailed,      // saving is tried again at every change
    FileUnreadable,  // the file is left as it is until the game quits
  };

  // Whether any file of progress lives in memory now.
  static bool any();
  // Counts the times a file's record started to live in memory.
  static int episodes();

  // For kept files: one more such moment; how to forget what a file holds;
  // whether it holds something now.
  static void noteEpisode();
  static void enrol(std::function<void()> forget, std::function<bool()> holding);

  static void reset();  // tests: every kept file reads its file again
};
