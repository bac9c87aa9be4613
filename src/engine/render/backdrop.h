// A picture that covers the whole game area is the scene's backdrop (a
// background image, a panel's dimming): it goes on past the game area to
// the window's edges, scaled about its centre and keeping its proportions,
// so a window of another shape than 9:16 shows the scene's background
// around the game instead of bars. Everything else stays in the game area.
#pragma once
#include "engine/render/letterbox.h"
#include "engine/render/render_list.h"

namespace eng {

// True, and `cmd` grown to the window and marked as a backdrop, when it is
// an unturned, unclipped quad covering the whole of `view`.
bool extendBackdrop(DrawCmd& cmd, const Viewport& view, int windowW, int windowH);

}  // namespace eng
