// The UI's part of a frame: each canvas (by sorting order, then hierarchy
// order) with its images and texts, added to the render list after the
// world. The UI module hands it to the render system as a layer.
#pragma once
#include "engine/render/render_list.h"
#include "engine/render/to_window.h"

namespace eng {

class World;

void drawUi(const World& world, const ToWindow& tw, RenderList& list);
// What drawUi would add if every object under every canvas were shown
// (collectUiShownOrNot): the pictures and texts to make ahead.
void drawUiShownOrNot(const World& world, const ToWindow& tw, RenderList& list);

}  // namespace eng
