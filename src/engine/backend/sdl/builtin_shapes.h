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

// size x size pixels, RGBA bytes (premultiplication not applied), rows top
// to bottom. The edge is smoothed over about one pixel at this size.
std::vector<uint8_t> makeShapeMask(BuiltinShape shape, int size);

}  // namespace eng
