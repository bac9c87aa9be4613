#include "engine/render/changed_region.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The parts are whole tiles of this many pixels: coarse enough to stay few,
// fine enough that a small ball moving on each side of the screen does not
// draw the middle again.
constexpr int kTile = 32;

// Marks the tiles the changed boxes touch, then joins each row's runs of
// marked tiles, and a run with the same run just above it, into rectangles.
std::vector<ChangedRect> tileParts(const std::vector<ChangedRect>& boxes, int width, int height) {
  int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
  std::vector<char> marked(static_cast<size_t>(cols) * rows, 0);
  for (const ChangedRect& b : boxes) {
    int c0 = std::max(0, static_cast<int>(std::floor(b.x0)) / kTile);
    int r0 = std::max(0, static_cast<int>(std::floor(b.y0)) / kTile);
    int c1 = std::min(cols - 1, static_cast<int>(std::ceil(b.x1)) / kTile);
    int r1 = std::min(rows - 1, static_cast<int>(std::ceil(b.y1)) / kTile);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) marked[static_cast<size_t>(r) * cols + c] = 1;
  }
  std::vector<ChangedRect> parts;
  std::vector<size_t> open;  // parts that end on the row above
  for (int r = 0; r < rows; ++r) {
    std::vector<size_t> now;
    for (int c = 0; c < cols;) {
      if (!marked[static_cast<size_t>(r) * cols + c]) {
        ++c;
        continue;
      }
      int start = c;
      while (c < cols && marked[static_cast<size_t>(r) * cols + c]) ++c;
      float x0 = static_cast<float>(start * kTile), x1 = static_cast<float>(std::min(c * kTile, width));
      float y1 = static_cast<float>(std::min((r + 1) * kTile, height));
      auto above = std::find_if(open.begin(), open.end(), [&](size_t i) { return parts[i].x0 == x0 && parts[i].x1 == x1; });
      if (above != open.end()) {
        parts[*above].y1 = y1;
        now.push_back(*above);
      } else {
        parts.push_back({x0, static_cast<float>(r * kTile), x1, y1});
        now.push_back(parts.size() - 1);
      }
    }
    open = std::move(now);
  }
  return parts;
}

}  // namespace

void commandBounds(const DrawCmd& c, float* x0, float* y0, float* x1, float* y1) {
  float hw = std::fabs(c.w) * 0.5f, hh = std::fabs(c.h) * 0.5f;
  if (c.kind == DrawCmd::Quad && c.rotation != 0.f) hw = hh = std::hypot(hw, hh);  // any turn
  constexpr float kMargin = 2.f;  // edge smoothing and rounding to whole pixels
  *x0 = c.cx - hw - kMargin;
  *y0 = c.cy - hh - kMargin;
  *x1 = c.cx + hw + kMargin;
  *y1 = c.cy + hh + kMargin;
  if (c.clipW > 0) {
    *x0 = std::max(*x0, c.clipX);
    *y0 = std::max(*y0, c.clipY);
    *x1 = std::min(*x1, c.clipX + c.clipW);
    *y1 = std::min(*y1, c.clipY + c.clipH);
  }
}

namespace {

// The bounds and tile parts of `boxes` (none: the same picture).
ChangedRegion regionOf(const std::vector<ChangedRect>& boxes, int width, int height) {
  ChangedRegion r;
  if (boxes.empty()) {
    r.none = true;
    return r;
  }
  r.x0 = r.y0 = 1e30f;
  r.x1 = r.y1 = -1e30f;
  for (const ChangedRect& box : boxes) {
    r.x0 = std::min(r.x0, box.x0);
    r.y0 = std::min(r.y0, box.y0);
    r.x1 = std::max(r.x1, box.x1);
    r.y1 = std::max(r.y1, box.y1);
  }
  if (width > 0 && height > 0) r.parts = tileParts(boxes, width, height);
  if (r.parts.empty()) r.parts.push_back({r.x0, r.y0, r.x1, r.y1});  // all of it off the window
  return r;
}

float areaOf(const ChangedRegion& r) {
  if (r.none) return 0.f;
  float a = 0.f;
  for (const ChangedRect& p : r.parts) a += (p.x1 - p.x0) * (p.y1 - p.y0);
  return a;
}

}  // namespace

ChangedRegion changedRegion(const RenderList& before, const RenderList& after) {
  ChangedRegion r;
  if (before.width != after.width || before.height != after.height || before.viewX != after.viewX ||
      before.viewY != after.viewY || before.viewW != after.viewW || before.viewH != after.viewH ||
      before.clear != after.clear) {
    r.whole = true;
    return r;
  }
  const auto& a = before.cmds;
  const auto& b = after.cmds;
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  if (head + tail == a.size() && head + tail == b.size()) {
    r.none = true;
    return r;
  }
  auto add = [](const DrawCmd& c, std::vector<ChangedRect>& boxes) {
    ChangedRect box;
    commandBounds(c, &box.x0, &box.y0, &box.x1, &box.y1);
    if (box.x1 > box.x0 && box.y1 > box.y0) boxes.push_back(box);  // else clipped away (or not finite)
  };
  std::vector<ChangedRect> boxes;
  bool sameCount = a.size() == b.size();
  for (size_t i = head; i < a.size() - tail; ++i)
    if (!sameCount || a[i] != b[i]) add(a[i], boxes);
  for (size_t i = head; i < b.size() - tail; ++i)
    if (!sameCount || a[i] != b[i]) add(b[i], boxes);
  r = regionOf(boxes, after.width, after.height);  // none: only invisible commands changed
  if (r.none || b.size() <= a.size()) return r;

  // Commands added at the end over the picture shown: what changed under
  // them, the first as many commands as before, taken place by place.
  std::vector<ChangedRect> under;
  for (size_t i = head; i < a.size(); ++i)
    if (a[i] != b[i]) {
      add(a[i], under);
      add(b[i], under);
    }
  ChangedRegion laid = regionOf(under, after.width, after.height);
  // The commands added are drawn all over either way; worth it when less
  // of the picture under them is drawn again.
  if (areaOf(laid) >= areaOf(r)) return r;
  laid.over = a.size();
  // Its bounds: what the window shows anew, under and over.
  std::vector<ChangedRect> all = under;
  for (size_t i = a.size(); i < b.size(); ++i) add(b[i], all);
  ChangedRegion bounds = regionOf(all, after.width, after.height);
  laid.none = false;
  laid.x0 = bounds.x0;
  laid.y0 = bounds.y0;
  laid.x1 = bounds.x1;
  laid.y1 = bounds.y1;
  return laid;
}

}  // namespace eng
