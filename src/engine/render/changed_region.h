// Where two pictures differ, in window pixels: the part a window must draw
// again to turn what it shows (`before`) into the next frame (`after`).
//
// The commands both lists begin with and end with are the same, in the same
// order; only those in between differ.
//
// A picture laid over the one shown (a panel that opens, with a backdrop
// over the whole screen) changes every pixel, but the commands under it
// may have changed only in a corner: then those are drawn again only there,
// and the ones laid over are drawn whole on top (`over`), which gives the
// same pixels as drawing all again. Every pixel outside the bounds of
// the differing commands (of both lists) is touched by the same commands in
// the same order, so it comes out the same. When both lists hold as many
// commands, only those that differ at the same place count: a pixel outside
// them is touched by the same commands as before, in the same order.
#pragma once
#include <cstddef>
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
  // When not kNone: the commands of the next frame from this index on are
  // drawn whole, after those before it were drawn again inside `parts`
  // (none when the picture under did not change); the bounds above then
  // hold both.
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t over = kNone;
};

ChangedRegion changedRegion(const RenderList& before, const RenderList& after);

// Window pixels a command may touch (rotation, rounding and its clip
// included).
void commandBounds(const DrawCmd& c, float* x0, float* y0, float* x1, float* y1);

}  // namespace eng
