// The level packs the game ships, in order, from content/packs.json:
//   {"packs": [{"id": "first", "name": "First Trails", "idea": "Lengths and detours",
//               "levels": "levels/", "picture": "sprites/packs/first.png",
//               "teach": {"1": "…"}}, ...]}
// `teach` (optional) says in words what a piece new to the player does, on
// the level (by its number in the pack) that brings it.
// `levels` is a content folder of level files, played in natural order;
// `picture` the pack's picture on the pack list. The first pack must be
// "first": its progress is the save record's current_level. Without the
// file the game has that one pack, its levels in levels/.
//
// A pack opens when the pack before it is half won (half its levels,
// rounded up): the player has met most of the old idea before a new one
// comes, yet need not finish a pack to see what the next one brings.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "progress/pack_counters.h"
#include "progress/player.h"
#include "progress/progress_record.h"

struct LevelPack {
  std::string id;
  std::string name;
  std::string idea;     // one line: what the pack is about
  std::map<int, std::string> teach;  // level number -> what its new piece does, told there
  std::string levels;   // the folder of its level files
  std::string picture;  // a sprite
  int levelCount = 0;   // the level files in `levels`
};

// A pack's standing for the player: how far they are, and whether it is open.
struct PackStanding {
  int won = 0;        // levels won: every level below the pack's highest open one
  int stars = 0;      // best stars of its levels, together
  bool open = false;
  std::string why;    // when locked: what opens it ("Win 25 levels of First Trails")
};

// Stars won and stars there are to win, as shown: "12 / 447".
struct StarTally {
  int won = 0;
  int toWin = 0;
  std::string text() const { return std::to_string(won) + " / " + std::to_string(toWin); }
};

class LevelPacks {
 public:
  // The packs of the current content, read and checked once per content
  // folder (a bad file is a content error naming packs.json).
  static const std::vector<LevelPack>& all();
  // The pack with this id, or none.
  static const LevelPack* find(const std::string& id);

  // Where the player stands in pack `index` of all(); `player` must be loaded.
  static PackStanding standing(size_t index, const Player& player, const ProgressRecord& book);
  // The game's stars: the best of every level of every pack, out of three a level.
  static StarTally gameStars(const ProgressRecord& book);
  // The levels to win in a pack before the next one opens.
  static int toOpenNext(const LevelPack& pack) { return (pack.levelCount + 1) / 2; }

  static void forget();  // tests: read the file again
};
