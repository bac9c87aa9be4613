#include "engine/core/object.h"

#include <cmath>

#include "engine/core/world.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0.f) return v;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  if (smooth_ && world_) world_->forgetSmoothed(this);
}

void Component::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (owner_ && owner_->world()) owner_->world()->markSceneChanged();
}

void GameObject::setActive(bool a) {
  if (a == active_) return;
  active_ = a;
  refreshActiveInHierarchy();
  if (world_) world_->markSceneChanged();
}

void GameObject::refreshActiveInHierarchy() {
  bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the subtree follows this object, so it is unchanged too
  activeInHierarchy_ = now;
  for (auto& c : children_) c->refreshActiveInHierarchy();
}

std::string GameObject::path() const {
  if (!parent_) return "/" + name;
  return parent_->path() + "/" + name;
}

GameObject* GameObject::findChild(const std::string& rel) const {
  if (rel.empty() || rel == ".") return const_cast<GameObject*>(this);
  size_t slash = rel.find('/');
  std::string head = rel.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : rel.substr(slash + 1);
  if (head == ".") return findChild(rest);
  if (head == "..") return parent_ ? parent_->findChild(rest) : nullptr;
  for (auto& c : children_)
    if (c->name == head) {
      if (rest.empty()) return c.get();
      if (auto* f = c->findChild(rest)) return f;
    }
  return nullptr;
}

float GameObject::worldScale() const {
  float s = localScale;
  for (const GameObject* p = parent_; p; p = p->parent_) s *= p->localScale;
  return s;
}

float GameObject::worldRotation() const {
  float r = localRotation;
  for (const GameObject* p = parent_; p; p = p->parent_) r += p->localRotation;
  return r;
}

Vec2 GameObject::transformPoint(Vec2 local) const {
  Vec2 p = rotate(local * localScale, localRotation) + localPosition.xy();
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
  Vec2 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec2 d = rotate(inParent - localPosition.xy(), -localRotation);
  return localScale != 0.f ? d * (1.f / localScale) : Vec2{};
}

Vec3 GameObject::position() const {
  Vec2 p = parent_ ? parent_->transformPoint(localPosition.xy()) : localPosition.xy();
  float z = localPosition.z;
  for (const GameObject* q = parent_; q; q = q->parent_) z += q->localPosition.z;
  return {p.x, p.y, z};
}

void GameObject::setSmoothMotion(bool on) {
  if (on == smooth_ || !world_) return;
  smooth_ = on;
  stepFrom_ = stepTo_ = localPosition;
  turnFrom_ = turnTo_ = localRotation;
  if (on)
    world_->smoothed_.push_back(this);
  else
    world_->forgetSmoothed(this);
}

void GameObject::beforeFixedStep() {
  stepFrom_ = localPosition;
  turnFrom_ = localRotation;
}

void GameObject::afterFixedStep() {
  stepTo_ = localPosition;
  turnTo_ = localRotation;
}

bool GameObject::settled() const {
  return stepFrom_ == stepTo_ && turnFrom_ == turnTo_;
}

Vec3 GameObject::shownLocalPosition(float alpha) const {
  // Moved since the last step by something else: shown where it is.
  if (!smooth_ || !(localPosition == stepTo_)) return localPosition;
  return stepFrom_ + (stepTo_ - stepFrom_) * alpha;
}

float GameObject::shownLocalRotation(float alpha) const {
  if (!smooth_ || localRotation != turnTo_) return localRotation;
  // The short way round, whichever way the angles were counted.
  float turn = std::remainder(turnTo_ - turnFrom_, 360.f);
  return turnTo_ - turn * (1.f - alpha);
}

Vec2 GameObject::shownTransformPoint(Vec2 local, float alpha) const {
  Vec2 p = rotate(local * localScale, shownLocalRotation(alpha)) + shownLocalPosition(alpha).xy();
  return parent_ ? parent_->shownTransformPoint(p, alpha) : p;
}

Vec3 GameObject::shownPosition(float alpha) const {
  Vec3 local = shownLocalPosition(alpha);
  Vec2 p = parent_ ? parent_->shownTransformPoint(local.xy(), alpha) : local.xy();
  float z = local.z;
  for (const GameObject* q = parent_; q; q = q->parent_) z += q->localPosition.z;
  return {p.x, p.y, z};
}

float GameObject::shownRotation(float alpha) const {
  float r = shownLocalRotation(alpha);
  for (const GameObject* p = parent_; p; p = p->parent_) r += p->shownLocalRotation(alpha);
  return r;
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec2 local = parent_->inverseTransformPoint(world.xy());
  float z = world.z - parent_->position().z;
  localPosition = {local.x, local.y, z};
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 wp = position();
  float wr = worldRotation(), ws = worldScale();
  std::unique_ptr<GameObject> self = world_->detach(this);
  parent_ = newParent;
  refreshActiveInHierarchy();
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else if (survives_)
    world_->keptRoots_.push_back(std::move(self));
  else
    world_->sceneRoots_.push_back(std::move(self));
  if (keepWorld) {
    float pr = newParent ? newParent->worldRotation() : 0.f;
    float ps = newParent ? newParent->worldScale() : 1.f;
    localRotation = wr - pr;
    localScale = ps != 0.f ? ws / ps : ws;
    setPosition(wp);
  }
  world_->markHierarchyChanged();
}

Component* GameObject::addComponent(std::unique_ptr<Component> c, const ComponentType* type) {
  Component* raw = c.get();
  attach(std::move(c), type);
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, const ComponentType* type) {
  c->owner_ = this;
  if (type) c->type_ = type;
  c->serial_ = world_ ? world_->nextSerial() : 0;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (!world_) return;
  world_->startQueue_.push_back(Ref<Component>(raw));
  world_->markHierarchyChanged();
  if (!world_->building()) {
    raw->awoken_ = true;
    raw->awake();
  }
}

}  // namespace eng
