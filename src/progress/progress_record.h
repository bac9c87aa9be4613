// The player's progress beyond the save record, as the progress book
// (progress.json, progress_file.h) holds it: per pack, the levels opened,
// the level to play next and the best stars of each level won; and which
// pack is being played.
//
// The book is made of named sections (the table in progress_codec.cpp lists them).
// A section this build does not know (one a newer build added) is kept as
// it was read and written back unchanged, so no build loses another's
// progress. Adding a section: a member here, one row in the section table.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

struct PackProgress {
  // The first pack keeps these in the save record (current_level and
  // temp_level); for every other pack they live here, with the same rules.
  int32_t open = 1;  // the highest level open in the pack
  int32_t next = 1;  // the level of the pack to play next
  // Best stars of each level won (1 to 3), by level number.
  std::map<int32_t, int32_t> stars;
};

// The endless run of generated levels (level_ui/endless.h has its rules):
// which level of the player's own seed order is being played, at which
// band, how often it failed so far, and what the run has won.
struct EndlessProgress {
  int32_t salt = 0;   // the player's seed order, drawn once (0 to 2^31 - 1)
  int32_t level = 1;  // the level being played (1 = the run's first)
  int32_t band = 1;   // its band
  int32_t fails = 0;  // its fails so far
  int32_t won = 0;    // levels of the run won
  int32_t stars = 0;  // stars the run earned
};

class ProgressRecord {
 public:
  static constexpr int kVersion = 1;
  static constexpr int kMaxStars = 3;
  // The id of the first pack (the levels the game always had), whose
  // counters are the save record's.
  static constexpr const char* kFirstPack = "first";

  std::string playing;                        // the pack being played; empty: the first pack
  std::map<std::string, PackProgress> packs;  // by pack id
  // Days whose daily level was won on the day (days since 1970-01-01, UTC).
  std::set<int32_t> dailyWon;
  // The endless run; none until it is first played.
  std::optional<EndlessProgress> endless;
  nlohmann::json otherSections = nlohmann::json::object();  // unknown sections, as read

  // The pack being played, by id.
  std::string playingPack() const { return playing.empty() ? kFirstPack : playing; }

  // Best stars of a level (0 when never won).
  int32_t bestStars(const std::string& pack, int32_t level) const;
  // Keeps `stars` for the level when it beats the best so far; true if it did.
  bool keepStars(const std::string& pack, int32_t level, int32_t stars);
  // Stars of a pack, and of every pack together.
  int32_t packStars(const std::string& pack) const;
  int32_t totalStars() const;

  // The pack's entry, made when missing.
  PackProgress& pack(const std::string& id) { return packs[id]; }
  const PackProgress* findPack(const std::string& id) const;
};
