// The levels the bot plays, in the order it plays them: levels A-B of the
// pack named on the command line, or of every pack in turn.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bot/autoplay.h"
#include "engine/content/content_loader.h"

namespace tintrail {

struct AutoplayStop {
  size_t packIndex = 0;  // in packs.json (LevelPacks::all())
  std::string pack;      // the pack's id
  int level = 0;         // in the pack, from 1
  std::string file;      // its level file, relative to the content folder; empty when not known

  // How the bot's lines name it: "level 12" in the first pack, "walls level 12" in another.
  std::string label() const;
};

struct AutoplayStops {
  std::vector<AutoplayStop> stops;
  // Set: nothing to play (NoSuchPack or NoSuchLevel), for the reason in `error`.
  std::optional<AutoplayOutcome> refused;
  std::string error;
};

// The stops for these options. With `withFiles` every level file of the
// packs played is read first by the game's own loader and level rules (a
// file the game refuses throws its ContentError), so that nothing else
// reads a file the game would not.
AutoplayStops autoplayStops(const AutoplayOptions& options, eng::ContentLoader& content, bool withFiles);

}  // namespace tintrail
