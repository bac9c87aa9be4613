// The colour each ball colour name yields for its path dots. The game's own
// palette is content/colors.json ({"Red": "#EC4F54", ...}), chosen so the
// seven colours differ clearly on the ground, also for colour-blind players
// (docs/colors.md); a name it does not list parses as a plain HTML colour.
#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"

// No value when the name is neither in the palette nor an HTML colour.
std::optional<eng::Color> PathColor(const std::string& name);
