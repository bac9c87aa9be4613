#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_module.h"
#include "engine/render/camera.h"
#include "engine/render/letterbox.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

namespace eng {

namespace {

constexpr float kRadToDeg = 180.f / 3.14159265358979f;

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

ToWindow RenderSystem::toWindow(RenderList& list) {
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
  return tw;
}

void RenderSystem::buildAhead(RenderList& list) const {
  list.cmds.clear();
  ToWindow tw = toWindow(list);
  for (const Layer& l : ahead_) l(tw, list);
}

void RenderSystem::build(RenderList& list) const {
  list.cmds.clear();
  ToWindow tw = toWindow(list);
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
  for (const Layer& l : layers_) l(tw, list);
  for (const Overlay& o : overlays_) o(list);
}

double RenderSystem::dueIn() const {
  for (const ParticleSystem* p : engine_.world.componentsOf<ParticleSystem>())
    if ((p->isPlaying() || !p->particles().empty()) && p->isActiveAndEnabled()) return 0.0;
  return Time::kNever;
}

void RenderSystem::tick(float gameDt) {
  // Collected first: a step may not change the list, but keep the pass
  // independent of it all the same.
  std::vector<ParticleSystem*> systems;
  for (ParticleSystem* p : engine_.world.componentsOf<ParticleSystem>())
    if (p->isActiveAndEnabled()) systems.push_back(p);
  for (ParticleSystem* p : systems) p->simulate(gameDt);
}

}  // namespace eng
