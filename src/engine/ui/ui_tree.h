// The visible UI in drawing order: every active object under each active
// canvas (canvases by sorting order, then hierarchy order; objects in
// hierarchy order, parents before children), with its screen frame, the
// alpha of the groups above it and the clip of the scroll views above it.
// Drawing walks it forwards, touch handling backwards (topmost first).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class World;
class GameObject;

struct ScreenClip {
  bool on = false;
  Vec2 min, max;  // screen pixels
  bool contains(Vec2 p) const { return !on || (p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y); }
};

struct UiNode {
  GameObject* object = nullptr;
  UiFrame frame;
  float alpha = 1.f;       // product of group and animation alphas, this object included
  bool raycasts = true;    // every group above blocks raycasts and alpha > 0
  ScreenClip clip;         // clip applied to this object
};

// Lays out scroll views on the way.
std::vector<UiNode> collectUi(const World& world);
// Every object under every canvas, shown or not, as it would be drawn when
// shown: inactive objects and canvases included, every alpha 1, no clip
// (the pictures a panel will need when it opens). Changes nothing.
std::vector<UiNode> collectUiShownOrNot(const World& world);

}  // namespace eng
