// The level bot: plays levels through the real game as a player would,
// through the automation driver's requests (touches, presses, state), with
// paths found by the level solver.
//
//   tintrail --headless --autoplay [--pack ID|all] [--levels A-B] [--data-dir D] [--hints ERROR]
//   tintrail --headless --autoplay (--code CODE | --endless) [--levels 1-N]
//
// The bot plays one pack (by its id in packs.json; the first by default)
// or every pack in order (all), levels A-B of each, getting to each level
// as a player does: the pack list, the pack's card, its level selection.
// A pack or level still locked in the save is a failure, as for a player.
//
// With --code the bot plays the generated level of the code and the N − 1
// after it (Next, or Skip after a loss), counting them 1 to N; with
// --endless, N levels of the endless run from where it stands.
//
// With --hints the bot does not solve: it asks the game for a hint (paying
// as a player does) and draws each ball along its trail, every point off by
// up to ERROR world units in x and y, as a hand would be.
//
// One line per level ("level 12: won in 14.2 s game time, 3 coins"; a level
// of another pack than the first is named with its pack's id first:
// "walls level 3: won in …"), then
// "autoplay: N won, M failed". The outcome says whether every level was won,
// some failed, or the content had no level to play (the program turns it
// into its exit code).
#pragma once
#include <ostream>
#include <string>

#include "driver/driver.h"

namespace tintrail {

struct AutoplayOptions {
  int first = 1, last = 0;  // 0: the last level of the content
  float hintError = -1.f;   // >= 0: follow the game's hints with this much error
  unsigned seed = 1;        // of the hand's error
  bool generated = false;   // the level scene plays a generated series (--code, --endless)
  std::string pack;         // a pack's id, or kAllPacks; empty: the first pack
};

inline constexpr const char* kAllPacks = "all";

enum class AutoplayOutcome {
  AllWon,
  SomeFailed,
  NoSuchPack,   // --pack names none of the content's packs
  NoSuchLevel,  // the packs played have no level A
};

AutoplayOutcome runAutoplay(Driver& driver, const AutoplayOptions& options, std::ostream& out);

}  // namespace tintrail
