// `tintrail --headless --level-sheet out.png`: every level of the level
// scene drawn as a thumbnail with its number, in one PNG. Uses a scratch
// data folder, so the player's save is never touched.
#pragma once
#include <string>

#include "engine/loop/engine.h"

namespace tintrail {
// Returns 0, or 4 when the PNG cannot be written (reason on stderr).
int drawLevelSheet(eng::Engine& engine, const std::string& outPath);
}
