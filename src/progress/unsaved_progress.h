// Progress that lives in memory only, for the rest of the run.
//
// The save file is normally the only truth. When a save fails (a full or
// read-only data folder), or when the file is there but cannot be read and
// so must not be written over, the record of that moment is held here:
// loads return it and saves change it, so the game plays on exactly as if
// the file had taken every change. The record belongs to one save file;
// pointing the game at another file (another data folder) leaves it behind.
#pragma once
#include <string>

#include "progress/player_data.h"

class UnsavedProgress {
 public:
  enum class Why {
    SaveFailed,      // saving is tried again at every change
    FileUnreadable,  // the file is left as it is until the game quits
  };

  // Whether progress for this save file lives in memory, and why.
  static bool held(const std::string& file);
  static Why why();
  // Holds a copy of `record` (its list too) for `file`.
  static void hold(const std::string& file, const PlayerData& record, Why why);
  // A copy of the held record with a list of its own, like a fresh load.
  static PlayerData copy();
  // The file holds the truth again.
  static void release();

  // Counts the times progress started to live in memory (for the notice
  // that tells the player once each time).
  static int episodes();

  static void reset();  // tests
};
