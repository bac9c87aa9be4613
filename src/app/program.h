// What this program calls itself, handed to the engine at start (see
// eng::Program): ~/.local/share/tintrail, the window's title, and the
// preferences file's first line, which saved files carry.
#pragma once
#include "engine/app/application.h"

namespace tintrail {

inline eng::Program program() { return {"tintrail", "Tintrail", "tintrail-prefs 1"}; }

}  // namespace tintrail
