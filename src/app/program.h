// What this program calls itself, handed to the engine at start (see
// eng::Program): ~/.local/share/tintrail, the window's title, the
// preferences file's first line, which saved files carry, and its code for a
// display that went away.
#pragma once
#include "app/exit_codes.h"
#include "engine/app/application.h"

namespace tintrail {

inline eng::Program program() { return {"tintrail", "Tintrail", "tintrail-prefs 1", exit_code::kNoDisplay}; }

}  // namespace tintrail
