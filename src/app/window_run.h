// The game in a desktop window: events, frames at the display's pace,
// drawing; with --driver, requests from stdin are served between frames.
#pragma once
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/loop/engine.h"

namespace tintrail {
// Takes the engine: in the browser the loop outlives this call.
int runWindow(std::unique_ptr<eng::Engine> engine, const Options& o, const std::string& scene);
}
