// Reads and writes the save file, "player.dat" in the data folder.
//
// Saves replace the file atomically; a failed save leaves the previous file
// as it was and logs one line. A file that cannot be read as a player
// record is kept aside as player.dat.damaged-N (never overwritten) and the
// default record is written in its place.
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
  // is none); none only when even that could not be read back.
  static std::optional<PlayerData> LoadPlayer();

  static std::string SavePath();
  static constexpr size_t kMaxFileBytes = 64 * 1024;
};
