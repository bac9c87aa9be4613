#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_module.h"
#include "engine/render/backdrop.h"
#include "engine/render/camera.h"
#include "engine/render/letterbox.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_tree.h"

namespace eng {

namespace {

constexpr float kRadToDeg = 180.f / 3.14159265358979f;

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <class T>
T* enabledOn(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// Screen pixels (viewport, y up) -> window pixels (y down).
struct ToWindow {
  Viewport vp;
  int windowW, windowH;
  float kx, ky, screenH;
  Vec2 point(Vec2 s) const { return {vp.x + s.x * kx, vp.y + (screenH - s.y) * ky}; }
};

struct WorldItem {
  int order;
  unsigned long long serial;           // the object's creation order
  unsigned long long componentSerial;  // then its components' order
  const Component* c;
};

void drawSprite(const SpriteRenderer& r, const Camera& cam, const ToWindow& tw, RenderList& list) {
  const GameObject& o = *r.gameObject();
  float alpha = Time::stepFraction();
  Vec2 at = tw.point(cam.worldToScreen(o.shownPosition(alpha)).xy());
  float ppu = cam.pixelsPerUnit();
  Vec2 size = r.drawSize() * std::fabs(o.worldScale());
  DrawCmd d;
  d.cx = at.x;
  d.cy = at.y;
  d.w = size.x * ppu * tw.kx;
  d.h = size.y * ppu * tw.ky;
  d.rotation = o.shownRotation(alpha);
  d.image = r.sprite->image;
  d.color = r.color;
  list.cmds.push_back(std::move(d));
}

void drawLine(const LineRenderer& l, const Camera& cam, const ToWindow& tw, RenderList& list) {
  std::vector<Vec2> pts = l.worldPoints();
  float ppu = cam.pixelsPerUnit();
  for (size_t i = 1; i < pts.size(); ++i) {
    Vec2 a = pts[i - 1], b = pts[i];
    Vec2 d = b - a;
    if (d.sqrMagnitude() == 0.f) continue;
    Vec2 mid = tw.point(cam.worldToScreen((a + b) * 0.5f).xy());
    DrawCmd c;
    c.cx = mid.x;
    c.cy = mid.y;
    c.w = d.magnitude() * ppu * tw.kx;
    c.h = l.width * ppu * tw.ky;
    c.rotation = std::atan2(d.y, d.x) * kRadToDeg;
    c.color = l.color;
    list.cmds.push_back(std::move(c));
  }
}

void drawParticles(const ParticleSystem& ps, const Camera& cam, const ToWindow& tw, RenderList& list) {
  float ppu = cam.pixelsPerUnit();
  for (const Particle& p : ps.particles()) {
    Vec2 at = tw.point(cam.worldToScreen(p.position).xy());
    DrawCmd c;
    c.cx = at.x;
    c.cy = at.y;
    c.w = p.size * ppu * tw.kx;
    c.h = p.size * ppu * tw.ky;
    if (ps.sprite) c.image = ps.sprite->image;
    c.color = ps.startColor;
    if (ps.fadeOut) c.color.a *= std::max(0.f, 1.f - p.age / p.lifetime);
    list.cmds.push_back(std::move(c));
  }
}

void setRect(DrawCmd& d, const UiNode& n, const ToWindow& tw) {
  Vec2 lo = n.frame.screenMin(), hi = n.frame.screenMax();
  Vec2 c = tw.point((lo + hi) * 0.5f);
  d.cx = c.x;
  d.cy = c.y;
  d.w = (hi.x - lo.x) * tw.kx;
  d.h = (hi.y - lo.y) * tw.ky;
  if (n.clip.on) {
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
    d.fontPx = static_cast<float>(l.px);
    d.alignH = static_cast<int>(t->alignment);
    d.bold = t->bold;
    d.color = t->color;
    d.color.a *= n.alpha;
    if (d.color.a > 0.f) list.cmds.push_back(std::move(d));
  }
}

}  // namespace

RenderSystem* RenderSystem::current() {
  Engine* e = Engine::current();
  return e ? e->module<RenderSystem>() : nullptr;
}

void RenderSystem::hookPhysics() {
  if (auto* pm = engine_.module<PhysicsModule>()) {
    pm->physics2d().setDrawOrder(drawOrderOf);
    hooked_ = true;
  }
}

void RenderSystem::build(RenderList& list) const {
  list.cmds.clear();
  ToWindow tw;
  tw.vp = letterbox(list.width, list.height);
  tw.windowW = list.width;
  tw.windowH = list.height;
  list.viewX = tw.vp.x;
  list.viewY = tw.vp.y;
  list.viewW = tw.vp.w;
  list.viewH = tw.vp.h;
  tw.kx = tw.vp.w / static_cast<float>(Screen::width());
  tw.ky = tw.vp.h / static_cast<float>(Screen::height());
  tw.screenH = static_cast<float>(Screen::height());

  const World& world = engine_.world;
  if (const Camera* cam = Camera::main()) {
    list.clear = cam->backgroundColor;
    std::vector<WorldItem> items;
    auto add = [&](const Component* c, int order) { items.push_back({order, c->gameObject()->serial(), c->serial(), c}); };
    for (const SpriteRenderer* s : world.componentsOf<SpriteRenderer>())
      if (s->sprite && s->isActiveAndEnabled()) add(s, s->sortingOrder);
    for (const LineRenderer* l : world.componentsOf<LineRenderer>())
      if (l->positionCount() >= 2 && l->isActiveAndEnabled()) add(l, l->sortingOrder);
    for (const ParticleSystem* p : world.componentsOf<ParticleSystem>())
      if (!p->particles().empty() && p->isActiveAndEnabled()) add(p, p->sortingOrder);
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      if (a.order != b.order) return a.order < b.order;
      return a.serial != b.serial ? a.serial < b.serial : a.componentSerial < b.componentSerial;
    });
    for (const WorldItem& it : items) {
      if (auto* s = dynamic_cast<const SpriteRenderer*>(it.c))
        drawSprite(*s, *cam, tw, list);
      else if (auto* l = dynamic_cast<const LineRenderer*>(it.c))
        drawLine(*l, *cam, tw, list);
      else if (auto* p = dynamic_cast<const ParticleSystem*>(it.c))
        drawParticles(*p, *cam, tw, list);
    }
  }
  for (const UiNode& n : collectUi(world)) drawUiNode(n, tw, list);
  for (const Overlay& o : overlays_) o(list);
}

double RenderSystem::dueIn() const {
  for (const ParticleSystem* p : engine_.world.componentsOf<ParticleSystem>())
    if ((p->isPlaying() || !p->particles().empty()) && p->isActiveAndEnabled()) return 0.0;
  for (const Animator* a : engine_.world.componentsOf<Animator>())
    if (a->playing() && a->isActiveAndEnabled()) return 0.0;
  return Time::kNever;
}

void RenderSystem::tick(float gameDt, float realDt) {
  // Collected first: a step may not change the lists, but keep the two
  // passes independent of each other all the same.
  std::vector<ParticleSystem*> systems;
  std::vector<Animator*> animators;
  for (ParticleSystem* p : engine_.world.componentsOf<ParticleSystem>())
    if (p->isActiveAndEnabled()) systems.push_back(p);
  for (Animator* a : engine_.world.componentsOf<Animator>())
    if (a->isActiveAndEnabled()) animators.push_back(a);
  for (ParticleSystem* p : systems) p->simulate(gameDt);
  for (Animator* a : animators) a->advance(a->unscaledTime ? realDt : gameDt);
}

}  // namespace eng
