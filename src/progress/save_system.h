// Reads and writes the save file, "player.dat" in the data folder: one
// PlayerData record, its seven fields and nothing else (other readers rely
// on its layout; the rest of the player's progress is in the progress book,
// progress_file.h).
//
// The file is a kept file (kept_file.h): atomic saves, bounded and retried
// reads, a damaged file kept aside as player.dat.damaged-N and the default
// record written in its place, and the record held in memory (loads return
// it) while the file cannot be used.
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
