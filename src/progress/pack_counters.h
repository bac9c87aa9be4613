// The two level counters of the pack being played, read from and written
// back to where they live. The first pack's are the save record's
// current_level (the highest level open) and temp_level (the level to play
// next), as they always were; every other pack's are its entry in the
// progress book (open, next), with the same meaning and the same rules.
#pragma once
#include <cstdint>
#include <string>

#include "progress/player.h"
#include "progress/progress_record.h"

struct PackCounters {
  std::string pack = ProgressRecord::kFirstPack;  // the pack's id
  int32_t current_level = 1;
  int32_t temp_level = 1;

  bool isFirst() const { return pack == ProgressRecord::kFirstPack; }

  // The counters of the pack the book says is being played; `player` must
  // be loaded (the first pack's counters are its fields).
  static PackCounters Of(const Player& player);
  // The counters of pack `id`.
  static PackCounters Of(const Player& player, const ProgressRecord& book, const std::string& id);

  // Writes them back: the first pack's into `player`, which is saved; any
  // other pack's into the progress book.
  void Save(Player& player) const;
};
