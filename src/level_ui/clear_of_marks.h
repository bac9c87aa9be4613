// Keeps a dialog's frame off the marks the board shows, so the evidence of
// what went wrong stays in sight with the dialog up: the fail panel's frame
// and the ring where two balls touched. The frame stands where the scene put
// it when no mark lies under it; otherwise at the nearest height at which
// none does, inside its panel less the insets (the banner's strip below).
// Only heights move: the frame spans the board's width.
//
// Placed on the frame itself (a child of a full-screen panel); it looks each
// frame while the panel is up and takes touches, so marks placed in the step
// that opened the panel count before its pop-in shows anything, and the
// frame holds still while it pops out.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace level_ui {

// A span of heights, low to high.
struct Span {
  float lo = 0, hi = 0;
  bool overlaps(const Span& o) const { return lo < o.hi && o.lo < hi; }
};

// Where a frame of half-height `half` centred at `preferred` goes: the
// centre nearest `preferred` that keeps the frame inside `band` and at least
// `gap` off every mark; with no such centre, the nearest that keeps it off
// every mark at all; with none of those either, the one that covers the
// least of them.
float clearCentre(float preferred, float half, Span band, const std::vector<Span>& marks, float gap);

}  // namespace level_ui

class ClearOfMarks : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry

  std::string tag = "contact";  // the marks to keep clear of
  float gap = 40.f;             // canvas units kept between the frame and a mark
  float insetTop = 16.f;        // canvas units of the panel the frame keeps off
  float insetBottom = 170.f;    // (the strip banner covers the bottom 150)

  void awake() override;
  void update() override;

 private:
  eng::Vec2 home_;  // the frame's anchored position as the scene has it
};
