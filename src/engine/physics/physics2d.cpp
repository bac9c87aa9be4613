#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/context.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

using Serial = unsigned long long;

// Active all the way up and not about to be destroyed: such an object is
// part of the scene for physics. (Only the root of a destroyed subtree is
// marked, hence the walk.)
bool present(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return false;
  for (const GameObject* o = &obj; o; o = o->parent())
    if (o->isPendingDestroy()) return false;
  return true;
}

// Where an object is for its body, found once a sync for all its colliders.
struct Placement {
  Vec2 position;
  float angle = 0.f;  // radians
  float scale = 1.f;
  bool operator==(const Placement&) const = default;
};

// Box2D has no answer for a body at NaN or infinity; such an object gets no
// body rather than poisoning the broad phase.
bool place(const GameObject& o, Placement& at) {
  if (!present(o)) return false;
  // A root object's world transform is its own (most bodies are roots).
  const bool root = !o.parent();
  Vec2 p = root ? o.localPosition.xy() : o.position().xy();
  float rotation = root ? o.localRotation : o.worldRotation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rotation)) return false;
  at = Placement{p, rotation * kDegToRad, root ? o.localScale : o.worldScale()};
  return true;
}

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: break;
  }
  return b2_staticBody;
}

b2Vec2 toBox2d(Vec2 v) { return b2Vec2(v.x, v.y); }

// The two objects of an overlap, the older (lower serial) first.
struct PairKey {
  Serial lo = 0, hi = 0;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const { return std::hash<Serial>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
};
}  // namespace

struct Physics2D::Impl : b2ContactListener {
  // One fixture per usable collider of the object.
  struct Slot {
    uint64_t colliderId = 0;
    Ref<Collider2D> collider;  // to unlink it when the slot goes
    uintptr_t key = 0;  // fixture user data
    b2Fixture* fixture = nullptr;
    ColliderFit fit;  // what the fixture was made from (a copy is on the linked collider)
  };
  // One body per object that has enabled colliders and is present.
  struct Body {
    Ref<GameObject> obj;
    b2Body* body = nullptr;
    BodyType type = BodyType::Static;
    std::vector<Slot> slots;
    unsigned gen = 0;
    bool reshaped = false;  // a shape changed in place: refresh its bounds
    Placement at;           // this sync's
    // The object's Rigidbody2D, looked up again only after the hierarchy
    // changed (components are only ever added, or go with their object).
    const Rigidbody2D* rigidbody = nullptr;
    unsigned long long rigidbodyVersion = 0;
  };
  // What a fixture's user data stands for.
  struct FixtureInfo {
    Ref<Collider2D> collider;
    Ref<GameObject> obj;
    Serial serial = 0;
    bool live = false;  // false: a free entry of the table below
  };
  // Fixture user data are numbers into this table, not pointers, so a stale
  // fixture can never reach freed memory; a number let go is used again.
  struct FixtureTable {
    std::vector<FixtureInfo> entries;  // by number - 1
    std::vector<uintptr_t> free;
    uintptr_t add(FixtureInfo info) {
      uintptr_t key;
      if (free.empty()) {
        entries.push_back({});
        key = entries.size();
      } else {
        key = free.back();
        free.pop_back();
      }
      entries[key - 1] = std::move(info);
      return key;
    }
    void remove(uintptr_t key) {
      if (!find(key)) return;
      entries[key - 1] = FixtureInfo{};
      free.push_back(key);
    }
    const FixtureInfo* find(uintptr_t key) const {
      return key && key <= entries.size() && entries[key - 1].live ? &entries[key - 1] : nullptr;
    }
  };
  struct Touching {
    int sensor = 0, solid = 0;  // fixture pairs touching, by kind
  };
  struct Begin {
    PairKey key;
    bool sensor = false;
    Ref<GameObject> lo, hi;
  };

  explicit Impl(World& w) : world(&w), box(b2Vec2(0.f, 0.f)) {
    box.SetContactListener(this);
    // Bodies are teleported every frame; a sleeping body would miss the
    // overlaps that teleport makes, and sweeping between frames means nothing.
    box.SetAllowSleeping(false);
    box.SetContinuousPhysics(false);
  }
  ~Impl() override {
    for (auto& [serial, b] : bodies)
      for (auto& s : b.slots) unlink(s);
  }

  World* world;
  b2World box;
  std::unordered_map<Serial, Body> bodies;
  FixtureTable fixtures;
  std::unordered_map<PairKey, Touching, PairKeyHash> touching;
  std::vector<Begin> begins;      // filled during a world step
  std::vector<Begin> delivering;  // the step's begins while handlers run
  std::vector<Body*> placed;      // the bodies reached by this sync
  // Of those, the ones whose Box2D body may have to move: a static body
  // stays where it was put (the solver moves none), so one whose object
  // stands where it stood needs no second visit.
  std::vector<Body*> moving;
  size_t slotCount = 0;  // slots in all bodies
  size_t slotsSeen = 0;  // slots reached by this sync
  bool reshapedAny = false;  // this sync
  std::function<int(const GameObject&)> drawOrder;
  unsigned gen = 0;
  bool stepping = false;

  // --- bodies and fixtures ---

  // A collider's body and slot are kept on the collider while both exist:
  // the link is cleared whenever the slot or the body goes.
  void link(Collider2D& c, Body& b, size_t slot) {
    c.linkedTo_ = this;
    c.body_ = &b;
    c.slot_ = slot;
    c.fit_ = b.slots[slot].fit;
  }
  void unlink(Slot& s) {
    Collider2D* c = s.collider.get();
    if (c && c->linkedTo_ == this) {
      c->linkedTo_ = nullptr;
      c->body_ = nullptr;
    }
  }
  Body* linkedBody(const Collider2D& c) { return c.linkedTo_ == this ? static_cast<Body*>(c.body_) : nullptr; }
  // The body of `o` if another of its colliders reached it this sync.
  Body* placedThisSync(const GameObject& o) {
    auto it = bodies.find(o.serial());
    return it != bodies.end() && it->second.gen == gen && it->second.obj.get() == &o ? &it->second : nullptr;
  }

  BodyType bodyTypeOf(Body& b, const GameObject& o) {
    if (b.rigidbodyVersion != world->version()) {
      b.rigidbody = o.getComponent<Rigidbody2D>();
      b.rigidbodyVersion = world->version();
    }
    return b.rigidbody ? b.rigidbody->bodyType : BodyType::Static;
  }

  void createBody(Body& b, GameObject& o, BodyType type) {
    b2BodyDef def;
    def.type = toBox2d(type);
    def.position = toBox2d(b.at.position);
    def.angle = b.at.angle;
    def.allowSleep = false;
    def.fixedRotation = true;
    if (b.rigidbody) def.gravityScale = b.rigidbody->gravityScale;
    def.userData.pointer = static_cast<uintptr_t>(o.serial());
    b.body = box.CreateBody(&def);
    b.obj = Ref<GameObject>(&o);
    b.type = type;
  }

  void destroyBody(Body& b) {
    if (b.body) box.DestroyBody(b.body);  // ends its contacts through EndContact
    for (auto& s : b.slots) {
      if (s.fixture) fixtures.remove(s.key);
      unlink(s);
    }
    slotCount -= b.slots.size();
    b.slots.clear();
    b.body = nullptr;
  }

  static void setShape(b2CircleShape& c, const ColliderShape& s) {
    c.m_p = toBox2d(s.center);
    c.m_radius = s.radius;
  }
  static void setShape(b2PolygonShape& p, const ColliderShape& s) {
    p.SetAsBox(s.halfExtents.x, s.halfExtents.y, toBox2d(s.center), 0.f);
  }

  void createFixture(Body& b, Slot& s, Collider2D& c, const ColliderShape& shape, bool sensor, bool queryOnly) {
    b2FixtureDef fd;
    fd.isSensor = sensor;
    if (queryOnly) {
      // In no category and colliding with none: Box2D makes no contact for
      // it, while queries still find it.
      fd.filter.categoryBits = 0;
      fd.filter.maskBits = 0;
    }
    fd.density = 0.f;  // mass plays no part: bodies are placed, not pushed
    fd.friction = 0.f;
    s.key = fixtures.add(FixtureInfo{Ref<Collider2D>(&c), b.obj, b.obj->serial(), true});
    fd.userData.pointer = s.key;
    b2CircleShape circle;
    b2PolygonShape poly;
    if (shape.kind == ColliderShape::Circle) {
      setShape(circle, shape);
      fd.shape = &circle;
    } else {
      setShape(poly, shape);
      fd.shape = &poly;
    }
    s.fixture = b.body->CreateFixture(&fd);
    s.fit = ColliderFit{shape, true, sensor, queryOnly};
  }

  void destroyFixture(Body& b, Slot& s) {
    if (!s.fixture) return;
    b.body->DestroyFixture(s.fixture);  // ends its contacts first
    fixtures.remove(s.key);
    s.key = 0;
    s.fixture = nullptr;
    s.fit.made = false;
  }

  // The slot of `c` in `b`, made if there is none yet.
  Slot& slotOf(Body& b, Collider2D& c) {
    size_t i = c.slot_;
    if (linkedBody(c) != &b || i >= b.slots.size() || b.slots[i].colliderId != c.colliderId()) {
      auto it = std::find_if(b.slots.begin(), b.slots.end(),
                             [&](const Slot& s) { return s.colliderId == c.colliderId(); });
      if (it == b.slots.end()) {
        b.slots.push_back(Slot{});
        it = std::prev(b.slots.end());
        it->colliderId = c.colliderId();
        it->collider = Ref<Collider2D>(&c);
        ++slotCount;
      }
      i = static_cast<size_t>(it - b.slots.begin());
      link(c, b, i);
    }
    return b.slots[i];
  }

  static bool fits(const ColliderFit& f, const Collider2D& c, const ColliderShape& want) {
    return f.made && f.sensor == c.isTrigger && f.queryOnly == c.queryOnly && f.shape == want;
  }

  void syncSlot(Body& b, Collider2D& c, float scale) {
    ++slotsSeen;
    const ColliderShape want = c.shapeAt(scale);
    // As it was last sync: the fixture made then still fits (the common
    // case, told by the collider alone).
    if (linkedBody(c) == &b && fits(c.fit_, c, want)) return;
    Slot& s = slotOf(b, c);
    if (!fits(s.fit, c, want)) refit(b, s, c, want);
    c.fit_ = s.fit;
  }

  // Makes, rebuilds, reshapes or drops the fixture of a slot whose collider
  // changed.
  void refit(Body& b, Slot& s, Collider2D& c, const ColliderShape& want) {
    bool usable = want.usable();
    bool sensor = c.isTrigger;
    bool queryOnly = c.queryOnly;
    // A kind or trigger change rebuilds the fixture (its overlaps end and
    // begin again); a size or offset change keeps the overlaps going.
    if (s.fixture && (!usable || s.fit.sensor != sensor || s.fit.queryOnly != queryOnly || s.fit.shape.kind != want.kind))
      destroyFixture(b, s);
    if (!usable) return;
    if (!s.fixture) {
      createFixture(b, s, c, want, sensor, queryOnly);
    } else if (!(s.fit.shape == want)) {
      b2Shape* shape = s.fixture->GetShape();
      if (want.kind == ColliderShape::Circle)
        setShape(*static_cast<b2CircleShape*>(shape), want);
      else
        setShape(*static_cast<b2PolygonShape*>(shape), want);
      s.fit.shape = want;
      b.reshaped = true;
      reshapedAny = true;
    }
  }

  // A slot of a body this sync reached was reached too unless its collider
  // has gone or is switched off (every enabled collider of a present object
  // is reached).
  static bool reached(const Body& b, const Slot& s) {
    const Collider2D* c = s.collider.get();
    return c && c->enabled() && c->gameObject() == b.obj.get();
  }

  void dropStaleSlots(Body& b) {
    const size_t before = b.slots.size();
    for (auto& s : b.slots)
      if (!reached(b, s)) {
        destroyFixture(b, s);
        unlink(s);
      }
    b.slots.erase(std::remove_if(b.slots.begin(), b.slots.end(), [&](const Slot& s) { return !reached(b, s); }),
                  b.slots.end());
    if (b.slots.size() == before) return;
    slotCount -= before - b.slots.size();
    // The slots that stay have moved up.
    for (size_t i = 0; i < b.slots.size(); ++i)
      if (Collider2D* c = b.slots[i].collider.get(); c && linkedBody(*c) == &b) c->slot_ = i;
  }

  void pushTransform(Body& b) {
    b2Vec2 p = toBox2d(b.at.position);
    float angle = b.at.angle;
    // Compared with the body, not with what was pushed last: the solver may
    // have nudged a dynamic body that is touching another one.
    if (b.reshaped || b.body->GetPosition() != p || b.body->GetAngle() != angle) b.body->SetTransform(p, angle);
    b.reshaped = false;
    if (b.type != BodyType::Static) {
      b.body->SetLinearVelocity(b2Vec2(0.f, 0.f));
      b.body->SetAngularVelocity(0.f);
    }
  }

  // --- contacts (called by Box2D during the world step) ---

  // The two objects of a contact, the older first; false for a contact
  // that counts for nobody (both fixtures on one object). The same answer
  // at its end as at its begin: a fixture's entry outlives its contacts.
  bool pairOf(b2Contact* c, const FixtureInfo*& lo, const FixtureInfo*& hi) const {
    lo = fixtures.find(c->GetFixtureA()->GetUserData().pointer);
    hi = fixtures.find(c->GetFixtureB()->GetUserData().pointer);
    if (!lo || !hi || lo->serial == hi->serial) return false;
    if (lo->serial > hi->serial) std::swap(lo, hi);
    return true;
  }
  static bool isSensor(b2Contact* c) { return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }

  void BeginContact(b2Contact* c) override {
    const FixtureInfo *lo, *hi;
    if (!pairOf(c, lo, hi)) return;
    PairKey key{lo->serial, hi->serial};
    bool sensor = isSensor(c);
    Touching& t = touching[key];
    int& n = sensor ? t.sensor : t.solid;
    // Objects with several colliders: only the first touching pair begins.
    if (n++ == 0) begins.push_back(Begin{key, sensor, lo->obj, hi->obj});
  }

  void EndContact(b2Contact* c) override {
    const FixtureInfo *lo, *hi;
    if (!pairOf(c, lo, hi)) return;
    auto t = touching.find(PairKey{lo->serial, hi->serial});
    if (t == touching.end()) return;
    int& n = isSensor(c) ? t->second.sensor : t->second.solid;
    --n;
    if (t->second.sensor <= 0 && t->second.solid <= 0) touching.erase(t);
  }

  // --- delivery ---

  // Calls every component of `receiver` (disabled ones too, so a handler
  // may enable a behaviour in response). Stops as soon as a handler takes
  // the receiver out of the scene; the other object only has to exist.
  static void deliverTo(const Ref<GameObject>& receiver, const Ref<GameObject>& other, bool sensor) {
    GameObject* r = receiver.get();
    if (!r) return;
    size_t n = r->componentCount();  // components added by a handler miss this one
    for (size_t i = 0; i < n; ++i) {
      r = receiver.get();
      GameObject* o = other.get();
      if (!r || !o || !present(*r)) return;
      Component* c = r->componentAt(i);
      if (!c) return;
      if (sensor)
        c->onTriggerEnter(*o);
      else
        c->onContactBegin(*o);
    }
  }

  void deliver(std::vector<Begin>& events) {
    // A fixed order, whatever order Box2D found them in: by the older
    // object, then the younger, triggers before contacts.
    std::stable_sort(events.begin(), events.end(), [](const Begin& x, const Begin& y) {
      if (x.key.lo != y.key.lo) return x.key.lo < y.key.lo;
      if (x.key.hi != y.key.hi) return x.key.hi < y.key.hi;
      return x.sensor && !y.sensor;
    });
    for (auto& e : events) {
      deliverTo(e.lo, e.hi, e.sensor);
      deliverTo(e.hi, e.lo, e.sensor);
    }
  }
};

Physics2D::Physics2D(World& world) : impl_(std::make_unique<Impl>(world)) {}

Physics2D::~Physics2D() = default;

Physics2D* Physics2D::current() { return Context::current().physics; }

void Physics2D::setDrawOrder(std::function<int(const GameObject&)> order) { impl_->drawOrder = std::move(order); }

void Physics2D::syncBodies() {
  Impl& m = *impl_;
  if (m.box.IsLocked()) return;
  ++m.gen;
  m.placed.clear();
  m.moving.clear();
  m.slotsSeen = 0;
  m.reshapedAny = false;
  for (Collider2D* c : Collider2D::all()) {
    GameObject* o = c->gameObject();
    if (!o || o->world() != m.world || !c->enabled()) continue;
    // A collider that has been here before goes straight to its body; the
    // object is placed once a sync, by its first collider.
    Impl::Body* b = m.linkedBody(*c);
    if (!b) b = m.placedThisSync(*o);
    if (!b || b->gen != m.gen) {
      Placement at;
      if (!place(*o, at)) continue;
      const bool linked = b != nullptr;
      if (!linked) b = &m.bodies[o->serial()];
      BodyType type = m.bodyTypeOf(*b, *o);
      if (b->body && (b->type != type || (!linked && b->obj.get() != o))) m.destroyBody(*b);
      const bool moves = !b->body || type != BodyType::Static || !(b->at == at);
      b->at = at;
      if (!b->body) m.createBody(*b, *o, type);
      b->gen = m.gen;
      m.placed.push_back(b);
      if (moves) m.moving.push_back(b);
    }
    m.syncSlot(*b, *c, b->at.scale);
  }
  // Every slot reached and no shape changed in place: only the bodies that
  // may move need a visit, in the same order as the full pass below.
  if (m.slotsSeen == m.slotCount && !m.reshapedAny) {
    for (Impl::Body* b : m.moving) m.pushTransform(*b);
  } else {
    for (Impl::Body* b : m.placed) {
      m.dropStaleSlots(*b);
      m.pushTransform(*b);
    }
  }
  // A body whose object has gone, or has no enabled collider left, was not
  // reached above (an object's colliders go with it).
  if (m.placed.size() == m.bodies.size()) return;
  for (auto it = m.bodies.begin(); it != m.bodies.end();) {
    if (it->second.gen != m.gen) {
      m.destroyBody(it->second);
      it = m.bodies.erase(it);
    } else {
      ++it;
    }
  }
}

void Physics2D::step(float dt) {
  Impl& m = *impl_;
  // Time standing still moves nothing, so nothing can begin; a handler
  // calling step again is ignored.
  if (m.stepping || !(dt > 0.f)) return;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{m.stepping};
  m.stepping = true;

  syncBodies();
  m.begins.clear();
  // One world step per frame: the bodies are where the frame put them, and
  // that is the only position worth testing. The solver's work is thrown
  // away at the next sync.
  m.box.Step(std::min(dt, 0.25f), 8, 3);
  m.delivering.swap(m.begins);
  const unsigned long long before = m.world->changes();
  m.deliver(m.delivering);
  m.delivering.clear();
  // Objects that handlers took out of the scene leave physics now, so that
  // bringing one back in a later frame is a new overlap.
  if (m.world->changes() != before) syncBodies();
}

std::optional<RayHit> Physics2D::rayCastAtPoint(Vec2 p, bool queryOnlyToo) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  Impl& m = *impl_;
  syncBodies();

  struct Query : b2QueryCallback {
    b2Vec2 point;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(point)) found.push_back(f);
      return true;
    }
  } q;
  q.point = toBox2d(p);
  b2AABB box;
  const float e = 1e-4f;
  box.lowerBound = b2Vec2(p.x - e, p.y - e);
  box.upperBound = b2Vec2(p.x + e, p.y + e);
  m.box.QueryAABB(&q, box);

  // Draw order is asked after the query, outside Box2D, on copies: the hook
  // is outside code and may itself query physics.
  std::vector<Impl::FixtureInfo> candidates;
  for (b2Fixture* f : q.found) {
    if (const Impl::FixtureInfo* info = m.fixtures.find(f->GetUserData().pointer)) candidates.push_back(*info);
  }
  std::optional<Impl::FixtureInfo> best;
  int bestOrder = 0;
  for (const Impl::FixtureInfo& info : candidates) {
    GameObject* o = info.obj.get();
    Collider2D* c = info.collider.get();
    if (!o || !c || (!queryOnlyToo && c->queryOnly)) continue;
    int order = m.drawOrder ? m.drawOrder(*o) : 0;
    bool better = !best || order > bestOrder ||
                  (order == bestOrder && (info.serial > best->serial ||
                                          (info.serial == best->serial &&
                                           c->colliderId() > best->collider->colliderId())));
    if (better) {
      best = info;
      bestOrder = order;
    }
  }
  if (!best || !best->obj || !best->collider) return std::nullopt;
  RayHit hit;
  hit.collider = best->collider.get();
  hit.point = p;
  hit.object = best->obj;
  hit.tag = best->obj->tag;
  return hit;
}

std::optional<RayHit> Physics2D::rayCast(Vec2 worldPoint, bool queryOnlyToo) {
  Physics2D* p = current();
  return p ? p->rayCastAtPoint(worldPoint, queryOnlyToo) : std::nullopt;
}

size_t Physics2D::bodyCount() const { return impl_->bodies.size(); }

bool Physics2D::hasBody(const GameObject& obj) const {
  auto it = impl_->bodies.find(obj.serial());
  return it != impl_->bodies.end() && it->second.body && it->second.obj.get() == &obj;
}

}  // namespace eng
