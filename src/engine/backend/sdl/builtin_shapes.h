// White, anti-aliased shape masks for the "builtin:" images. The colour of
// a draw command tints them, so one mask serves every colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class BuiltinShape { Square, Circle, Ring, Rounded };

// "builtin:circle" -> Circle; false for anything else.
bool parseBuiltinShape(const std::string& image, BuiltinShape* shape);

// w x h pixels, RGBA bytes (not premultiplied), rows top to bottom. The
// edge is smoothed over about one pixel at this size. Rounded corners use
// a fifth of the shorter side, so a long button keeps round corners.
std::vector<uint8_t> makeShapeMask(BuiltinShape shape, int w, int h);

}  // namespace eng
