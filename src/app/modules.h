// The engine modules every run uses (audio, and in later steps physics, UI
// and drawing), installed the same way by the program and by tests.
#pragma once
#include "engine/loop/engine.h"

namespace tintrail {
void installModules(eng::Engine& engine);
}
