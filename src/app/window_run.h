// The game in a desktop window: events, frames at the display's pace,
// drawing; with --driver, requests from stdin are served between frames.
#pragma once
#include <string>

#include "app/options.h"
#include "engine/core/engine.h"

namespace tintrail {
int runWindow(eng::Engine& engine, const Options& o, const std::string& scene);
}
