// Where two pictures differ, in window pixels: the part a window must draw
// again to turn what it shows (`before`) into the next frame (`after`).
//
// The commands both lists begin with and end with are the same, in the same
// order; only those in between differ. Every pixel outside the bounds of
// the differing commands (of both lists) is touched by the same commands in
// the same order, so it comes out the same. When both lists hold as many
// commands, only those that differ at the same place count: a pixel outside
// them is touched by the same commands as before, in the same order.
#pragma once
#include <vector>

#include "engine/render/render_list.h"

namespace eng {

struct ChangedRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels, y down
};

struct ChangedRegion {
  bool whole = false;  // size, letterbox or clear colour changed: draw everything
  bool none = false;   // the same picture
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds of all of it (when neither)
  // The same change as a few rectangles that leave out the unchanged space
  // between far-apart changes (when neither; inside the bounds above).
  std::vector<ChangedRect> parts;
};

ChangedRegion changedRegion(const RenderList& before, const RenderList& after);

// Window pixels a command may touch (rotation, rounding and its clip
// included).
void commandBounds(const DrawCmd& c, float* x0, float* y0, float* x1, float* y1);

}  // namespace eng
