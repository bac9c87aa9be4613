// The lines and size a UI text is drawn with inside its rectangle. With
// `wrap`, words move to the next line where a line would be wider than the
// rectangle ('\n' always breaks); with `bestFit`, the size shrinks one
// pixel at a time, down to `minFontSize`, until the lines fit the
// rectangle. A text that still does not fit, with or without `bestFit`, is
// laid out at the largest size at which it does (a balance of ten digits
// in a box made for three): no text leaves its rectangle. Everything in
// pixels of the size asked for.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Text;

struct TextLayout {
  std::vector<std::string> lines;
  int px = 0;    // the size the lines are drawn at
  Vec2 extent;   // width of the widest line, height of all lines
  std::string joined() const;  // the lines with '\n' between them
};

// `box`: the rectangle's size and `px` the text's size at the same scale;
// `minPx` the smallest size best fit may go to.
TextLayout layoutText(const std::string& text, int px, Vec2 box, bool wrap, bool bestFit, int minPx);
// The same for a Text component drawn `scale` pixels per canvas unit.
TextLayout layoutText(const Text& t, Vec2 boxPx, float pxPerUnit);

}  // namespace eng
