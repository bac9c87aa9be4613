/*
 * Turns collected UI nodes into draw commands. Both entry points share drawUiNode and differ only
 * in which nodes they gather. For each node the image command is appended before the text command,
 * so an object's label follows its own picture in the list. setRect must run before the text is
 * laid out, because the layout takes its box from the window-pixel size stored there.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/backdrop.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_tree.h"

namespace eng {

namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <class T>
T* enabledOn(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

void setRect(DrawCmd& d, const UiNode& n, const ToWindow& tw) {
  Vec2 lo = n.frame.screenMin(), hi = n.frame.screenMax();
  Vec2 c = tw.point((lo + hi) * 0.5f);
  d.cx = c.x;
  d.cy = c.y;
  d.w = (hi.x - lo.x) * tw.kx;
  d.h = (hi.y - lo.y) * tw.ky;
  if (n.clip.on) {
    // Screen y points up, so the clip's top left corner is its min x with its max y.
    Vec2 tl = tw.point({n.clip.min.x, n.clip.max.y});
    d.clipX = tl.x;
    d.clipY = tl.y;
    d.clipW = (n.clip.max.x - n.clip.min.x) * tw.kx;
    d.clipH = (n.clip.max.y - n.clip.min.y) * tw.ky;
  }
}

void drawUiNode(const UiNode& n, const ToWindow& tw, RenderList& list) {
  if (n.alpha <= 0.f) return;
  // Scrolled fully out of its view: nothing of it shows.
  if (n.clip.on) {
    Vec2 lo = n.frame.screenMin(), hi = n.frame.screenMax();
    // Touching edges count as outside: a node spanning 0 to 100 against a clip that starts at 100
    // compares 100 >= 100 and is dropped.
    if (std::max(lo.x, n.clip.min.x) >= std::min(hi.x, n.clip.max.x) ||
        std::max(lo.y, n.clip.min.y) >= std::min(hi.y, n.clip.max.y))
      return;
  }
  const GameObject& o = *n.object;
  if (const Image* img = enabledOn<Image>(o)) {
    DrawCmd d;
    setRect(d, n, tw);
    d.color = img->color;
    if (const Button* b = enabledOn<Button>(o)) d.color = mul(d.color, b->tint());
    d.color.a *= n.alpha;
    if (img->sprite) d.image = img->sprite->image;
    if (img->filled) d.u1 = img->fillAmount();
    extendBackdrop(d, tw.vp, tw.windowW, tw.windowH);
    // Tested once tint and node alpha are multiplied in, since either can bring the alpha to zero;
    // a filled image at amount 0 is skipped as well.
    if (d.color.a > 0.f && (!img->filled || img->fillAmount() > 0.f)) list.cmds.push_back(std::move(d));
  }
  if (const Text* t = enabledOn<Text>(o); t && !t->text.empty()) {
    DrawCmd d;
    d.kind = DrawCmd::Text;
    setRect(d, n, tw);
    // Laid out at the pixels it is drawn with: wrapped to the rectangle
    // and shrunk to fit it where the text asks for that.
    TextLayout l = layoutText(*t, {d.w, d.h}, n.frame.scale * tw.ky);
    d.text = l.joined();
    // The size the layout settled on, which is below the one asked for when the text had to
    // shrink.
    d.fontPx = static_cast<float>(l.px);
    d.alignH = static_cast<int>(t->alignment);
    d.bold = t->bold;
    d.color = t->color;
    d.color.a *= n.alpha;
    if (d.color.a > 0.f) list.cmds.push_back(std::move(d));
  }
}

}  // namespace

void drawUi(const World& world, const ToWindow& tw, RenderList& list) {
  for (const UiNode& n : collectUi(world)) drawUiNode(n, tw, list);
}

void drawUiShownOrNot(const World& world, const ToWindow& tw, RenderList& list) {
  for (const UiNode& n : collectUiShownOrNot(world)) drawUiNode(n, tw, list);
}

}  // namespace eng
