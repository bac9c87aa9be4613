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
};

// Box2D has no answer for a body at NaN or infinity; such an object gets no
// body rather than poisoning the broad phase.
bool place(const GameObject& o, Placement& at) {
  if (!present(o)) return false;
  Vec3 p = o.position();
  float rotation = o.worldRotation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rotation)) return false;
  at = Placement{p.xy(), rotation * kDegToRad, o.worldScale()};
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
    ColliderShape shape;
    bool sensor = false;
    bool queryOnly = false;
    unsigned gen = 0;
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
  // What a fixture's user data stands for. Ids, not pointers, so a stale
  // fixture can never reach freed memory.
  struct FixtureInfo {
    Ref<Collider2D> collider;
    Ref<GameObject> obj;
    Serial serial = 0;
  };
  struct Touching {
    int sensor = 0, solid = 0;  // fixture pairs touching, by kind
  };
  struct ContactRecord {
    PairKey key;
    bool sensor = false;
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
  std::unordered_map<uintptr_t, FixtureInfo> fixtures;
  std::unordered_map<PairKey, Touching, PairKeyHash> touching;
  std::unordered_map<const b2Contact*, ContactRecord> contacts;
  std::vector<Begin> begins;  // filled during a world step
  std::vector<Body*> placed;  // the bodies reached by this sync
  std::function<int(const GameObject&)> drawOrder;
  uintptr_t nextKey = 0;
  unsigned gen = 0;
  bool stepping = false;

  // --- bodies and fixtures ---

  // A collider's body and slot are kept on the collider while both exist:
  // the link is cleared whenever the slot or the body goes.
  void link(Collider2D& c, Body& b, size_t slot) {
    c.linkedTo_ = this;
    c.body_ = &b;
    c.slot_ = slot;
  }
  void unlink(Slot& s) {
    Collider2D* c = s.collider.get();
    if (c && c->linkedTo_ == this) {
      c->linkedTo_ = nullptr;
      c->body_ = nullptr;
    }
  }
  Body* linkedBody(const Collider2D& c) { return c.linkedTo_ == this ? static_cast<Body*>(c.body_) : nullptr; }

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
      fixtures.erase(s.key);
      unlink(s);
    }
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
    s.key = ++nextKey;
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
    s.shape = shape;
    s.sensor = sensor;
    s.queryOnly = queryOnly;
    fixtures[s.key] = FixtureInfo{Ref<Collider2D>(&c), b.obj, b.obj->serial()};
  }

  void destroyFixture(Body& b, Slot& s) {
    if (!s.fixture) return;
    b.body->DestroyFixture(s.fixture);  // ends its contacts first
    fixtures.erase(s.key);
    s.fixture = nullptr;
  }

  void syncSlot(Body& b, Collider2D& c, float scale) {
    ColliderShape want = c.shapeAt(scale);
    bool usable = want.usable();
    bool sensor = c.isTrigger;
    bool queryOnly = c.queryOnly;
    size_t i = c.slot_;
    if (linkedBody(c) != &b || i >= b.slots.size() || b.slots[i].colliderId != c.colliderId()) {
      auto it = std::find_if(b.slots.begin(), b.slots.end(),
                             [&](const Slot& s) { return s.colliderId == c.colliderId(); });
      if (it == b.slots.end()) {
        b.slots.push_back(Slot{});
        it = std::prev(b.slots.end());
        it->colliderId = c.colliderId();
        it->collider = Ref<Collider2D>(&c);
      }
      i = static_cast<size_t>(it - b.slots.begin());
      link(c, b, i);
    }
    Slot& s = b.slots[i];
    s.gen = gen;
    // A kind or trigger change rebuilds the fixture (its overlaps end and
    // begin again); a size or offset change keeps the overlaps going.
    if (s.fixture && (!usable || s.sensor != sensor || s.queryOnly != queryOnly || s.shape.kind != want.kind))
      destroyFixture(b, s);
    if (!usable) return;
    if (!s.fixture) {
      createFixture(b, s, c, want, sensor, queryOnly);
    } else if (!(s.shape == want)) {
      b2Shape* shape = s.fixture->GetShape();
      if (want.kind == ColliderShape::Circle)
        setShape(*static_cast<b2CircleShape*>(shape), want);
      else
        setShape(*static_cast<b2PolygonShape*>(shape), want);
      s.shape = want;
      b.reshaped = true;
    }
  }

  void dropStaleSlots(Body& b) {
    for (auto& s : b.slots)
      if (s.gen != gen) {
        destroyFixture(b, s);
        fixtures.erase(s.key);
        unlink(s);
      }
    b.slots.erase(std::remove_if(b.slots.begin(), b.slots.end(), [&](const Slot& s) { return s.gen != gen; }),
                  b.slots.end());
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

  void BeginContact(b2Contact* c) override {
    auto a = fixtures.find(c->GetFixtureA()->GetUserData().pointer);
    auto b = fixtures.find(c->GetFixtureB()->GetUserData().pointer);
    if (a == fixtures.end() || b == fixtures.end() || a->second.serial == b->second.serial) return;
    const FixtureInfo* lo = &a->second;
    const FixtureInfo* hi = &b->second;
    if (lo->serial > hi->serial) std::swap(lo, hi);
    PairKey key{lo->serial, hi->serial};
    bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    contacts[c] = ContactRecord{key, sensor};
    Touching& t = touching[key];
    int& n = sensor ? t.sensor : t.solid;
    // Objects with several colliders: only the first touching pair begins.
    if (n++ == 0) begins.push_back(Begin{key, sensor, lo->obj, hi->obj});
  }

  void EndContact(b2Contact* c) override {
    auto it = contacts.find(c);
    if (it == contacts.end()) return;
    auto t = touching.find(it->second.key);
    if (t != touching.end()) {
      int& n = it->second.sensor ? t->second.sensor : t->second.solid;
      --n;
      if (t->second.sensor <= 0 && t->second.solid <= 0) touching.erase(t);
    }
    contacts.erase(it);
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
  for (Collider2D* c : Collider2D::all()) {
    GameObject* o = c->gameObject();
    if (!o || o->world() != m.world || !c->enabled()) continue;
    // A collider that has been here before goes straight to its body; the
    // object is placed once a sync, by its first collider.
    Impl::Body* b = m.linkedBody(*c);
    if (!b || b->gen != m.gen) {
      Placement at;
      if (!place(*o, at)) continue;
      const bool linked = b != nullptr;
      if (!linked) b = &m.bodies[o->serial()];
      b->at = at;
      BodyType type = m.bodyTypeOf(*b, *o);
      if (b->body && (b->type != type || (!linked && b->obj.get() != o))) m.destroyBody(*b);
      if (!b->body) m.createBody(*b, *o, type);
      b->gen = m.gen;
      m.placed.push_back(b);
    }
    m.syncSlot(*b, *c, b->at.scale);
  }
  for (Impl::Body* b : m.placed) {
    m.dropStaleSlots(*b);
    m.pushTransform(*b);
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
  std::vector<Impl::Begin> events;
  events.swap(m.begins);
  const unsigned long long before = m.world->changes();
  m.deliver(events);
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
    auto it = m.fixtures.find(f->GetUserData().pointer);
    if (it != m.fixtures.end()) candidates.push_back(it->second);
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
