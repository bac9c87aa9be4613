#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/context.h"

namespace eng {

namespace {
void forEachIn(const std::vector<std::unique_ptr<GameObject>>& v,
               const std::function<void(GameObject&)>& fn);

void visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), fn);
}

void forEachIn(const std::vector<std::unique_ptr<GameObject>>& v,
               const std::function<void(GameObject&)>& fn) {
  for (auto& r : v) visit(*r, fn);
}
}  // namespace

World::World() = default;

World::~World() {
  // Delete in a defined order so onDestroy steps still see a valid world.
  clearScene();
  for (auto& r : keptRoots_) runOnDestroy(r.get());
  keptRoots_.clear();
}

World* World::current() { return Context::current().world; }

void World::beforeFixedStep() {
  for (GameObject* o : smoothed_) o->beforeFixedStep();
}

void World::afterFixedStep() {
  for (GameObject* o : smoothed_) o->afterFixedStep();
}

bool World::smoothMotionSettled() const {
  for (const GameObject* o : smoothed_)
    if (o->activeInHierarchy() && !o->settled()) return false;
  return true;
}

void World::forgetSmoothed(GameObject* obj) {
  smoothed_.erase(std::remove(smoothed_.begin(), smoothed_.end(), obj), smoothed_.end());
}

GameObject* World::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  raw->world_ = this;
  raw->serial_ = nextSerial();
  raw->parent_ = parent;
  raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    sceneRoots_.push_back(std::move(obj));
  markHierarchyChanged();
  return raw;
}

void World::destroy(GameObject* obj) {
  if (!obj || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  toDestroy_.push_back(Ref<GameObject>(obj));
  markSceneChanged();
}

void World::keepAcrossLoads(GameObject* obj) {
  if (!obj) return;
  if (obj->parent_) obj->setParent(nullptr, true);  // only roots can survive
  if (obj->survives_) return;
  auto self = detach(obj);
  obj->survives_ = true;
  keptRoots_.push_back(std::move(self));
  markHierarchyChanged();
}

std::unique_ptr<GameObject> World::detach(GameObject* obj) {
  auto& list = obj->parent_ ? obj->parent_->children_ : (obj->survives_ ? keptRoots_ : sceneRoots_);
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  obj->parent_ = nullptr;
  obj->refreshActiveInHierarchy();
  markHierarchyChanged();
  return self;
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
  forEachIn(sceneRoots_, fn);
  forEachIn(keptRoots_, fn);
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : sceneRoots_) out.push_back(r.get());
  for (auto& r : keptRoots_) out.push_back(r.get());
  return out;
}

GameObject* World::find(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (!found && o.name == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

std::vector<GameObject*> World::findWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
  });
  return out;
}

GameObject* World::findByPath(const std::string& path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  std::string rest = path.substr(1);
  size_t slash = rest.find('/');
  std::string head = rest.substr(0, slash);
  std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
  for (auto* r : roots())
    if (r->name == head)
      if (auto* f = r->findChild(tail)) return f;
  return nullptr;
}

size_t World::objectCount() const {
  size_t n = 0;
  forEachObject([&](GameObject&) { ++n; });
  return n;
}

void World::awakeTree(GameObject* root) {
  if (!root) return;
  // Index loops: a creation step may add children or components.
  for (size_t i = 0; i < root->components_.size(); ++i) {
    Component* c = root->components_[i].get();
    if (c->awoken_) continue;
    c->awoken_ = true;
    c->awake();
  }
  for (size_t i = 0; i < root->children_.size(); ++i) awakeTree(root->children_[i].get());
}

void World::collectOrder() const {
  order_.clear();
  fixedOrder_.clear();
  forEachObject([&](GameObject& o) {
    for (auto& c : o.components_) {
      if (c->updates_) order_.push_back(c.get());
      if (c->fixedUpdates_) fixedOrder_.push_back(c.get());
    }
  });
  orderDirty_ = false;
}

void World::rebuildTypedLists() const {
  for (auto& [type, list] : typed_) list->clear();
  std::vector<const GameObject*> stack;
  auto walk = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      for (const auto& c : o->components_) {
        Component& comp = *c;
        auto found = typed_.find(std::type_index(typeid(comp)));
        if (found != typed_.end()) found->second->add(&comp);
      }
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  };
  walk(sceneRoots_);
  walk(keptRoots_);
  typedVersion_ = version_;
}

void World::runStarts() {
  // Components created during a start step wait for the next frame; those
  // not yet active keep their place ahead of newer ones. The queue is
  // compacted in place, since most frames start nothing.
  const size_t n = startQueue_.size();
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = startQueue_[i].get();
    if (!c || c->started_) {
      any = true;
      continue;
    }
    if (!c->awoken_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    any = true;
    c->start();
  }
  if (!any) return;
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n),
                                   [](const Ref<Component>& r) { return !r.get() || r->started_; }),
                    startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::runUpdates() {
  if (orderDirty_) collectOrder();
  // Nothing is deleted before the end of the frame and the order is only
  // rebuilt here, so the list stays valid while behaviours run; components
  // added during this step get their update next frame.
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    // isActiveAndEnabled, read in place: this loop runs for every object.
    if (!c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    c->update();
  }
}

void World::runFixedUpdates() {
  if (orderDirty_) collectOrder();
  const size_t n = fixedOrder_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedOrder_[i];
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    c->fixedUpdate();
  }
}

void World::runOnDestroy(GameObject* obj) {
  for (auto& c : obj->components_) {
    if (componentGone_) componentGone_(c.get());
    c->onDestroy();
  }
  for (auto& ch : obj->children_) runOnDestroy(ch.get());
}

void World::destroyNow(std::unique_ptr<GameObject> obj) {
  runOnDestroy(obj.get());
  obj.reset();
  markHierarchyChanged();
}

void World::flushDestroyed() {
  // A destroy step may mark more objects; keep going until none is left.
  while (!toDestroy_.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(toDestroy_);
    for (auto& r : batch) {
      GameObject* o = r.get();
      if (!o) continue;  // already gone with its parent
      destroyNow(detach(o));
    }
  }
}

void World::clearScene() {
  while (!sceneRoots_.empty()) {
    std::unique_ptr<GameObject> root = std::move(sceneRoots_.back());
    sceneRoots_.pop_back();
    root->parent_ = nullptr;
    destroyNow(std::move(root));
  }
  toDestroy_.erase(std::remove_if(toDestroy_.begin(), toDestroy_.end(),
                                  [](auto& r) { return !r.get(); }),
                   toDestroy_.end());
  markHierarchyChanged();
}

}  // namespace eng
