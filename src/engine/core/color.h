// HTML colour strings: "#RRGGBB", "#RRGGBBAA" or one of a fixed set of names.
#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace eng {

// Returns no value for a string that is neither a known name nor a hex form.
std::optional<Color> parseHtmlColor(const std::string& text);
std::string toHtmlColor(const Color& c);  // "#RRGGBBAA"

}  // namespace eng
