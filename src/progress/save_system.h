// Reads and writes the save file, "player.dat" in the data folder.
//
// Saves replace the file atomically, so the file on disk is never made
// worse. A file whose bytes were read whole and refused by the reader (or
// that is not a regular file, or is far too large) is damaged: it is kept
// aside as player.dat.damaged-N (never overwritten) and the default record
// is written in its place.
//
// When the file cannot be used for this run, progress lives in memory
// (UnsavedProgress) until the game quits, and loads return that record:
//   - a save fails: the next change tries to save again;
//   - the file cannot be read (after a few tries): it is left exactly as it
//     is and never saved over; the game plays on a new record.
// Each such moment is logged once, with the reason.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "progress/player.h"
#include "progress/player_data.h"

class SaveSystem {
 public:
  static void SavePlayer(const Player& player);
  // The record in the save file (written first with the defaults when there
  // is none), or the record held in memory while the file cannot be used.
  static std::optional<PlayerData> LoadPlayer();

  static std::string SavePath();
  // True while progress lives in memory only (saving failed or the file
  // could not be read).
  static bool ProgressUnsaved();
  static constexpr size_t kMaxFileBytes = 64 * 1024;
};
