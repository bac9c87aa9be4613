// GameObject: a named node of the scene tree with a transform and components.
// A parent owns its children; scenes (or the surviving set) own the roots.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/pooled.h"

namespace eng {

class World;

class GameObject : public Tracked {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  ENG_POOLED_ALLOCATION

  std::string name;
  std::string tag = "Untagged";

  // Active flag of this object alone, and with every parent taken into account.
  // The second is kept up to date as flags and parents change, so asking
  // costs nothing however deep the object sits.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool a);

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Re-parents (nullptr: becomes a root of the current scene). With
  // keepWorld the world position, rotation and scale are kept.
  void setParent(GameObject* newParent, bool keepWorld = true);
  // Path from the root, "/Root/Child/Leaf".
  std::string path() const;
  // Finds a descendant by a relative path "A/B"; "" or "." is this object.
  GameObject* findChild(const std::string& relPath) const;

  // Transform: local position, rotation (degrees about z) and uniform scale.
  Vec3 localPosition;
  float localRotation = 0.f;
  float localScale = 1.f;
  Vec3 position() const;
  void setPosition(Vec3 world);
  float worldScale() const;
  float worldRotation() const;
  Vec2 transformPoint(Vec2 local) const;    // local -> world
  Vec2 inverseTransformPoint(Vec2 world) const;

  // Smooth motion. An object that moves in fixed steps is drawn between
  // where the last step found it and where it left it, `alpha` of the way
  // (how far the frame's game time is into the next step), so it moves
  // evenly at any display rate: at 90 Hz two frames in three hold a step,
  // at 120 Hz one in two. What moves it outside the steps (a reset, a
  // drag) shows at once. Only drawing reads the shown transform; the game
  // and its outcome use the one above.
  void setSmoothMotion(bool on);
  bool smoothMotion() const { return smooth_; }
  Vec3 shownPosition(float alpha) const;
  float shownRotation(float alpha) const;
  Vec2 shownTransformPoint(Vec2 local, float alpha) const;

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  Component* componentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
  size_t componentCount() const { return components_.size(); }
  // Adds a component; its creation step runs at once unless the object is
  // still being built (then it runs when the whole tree is ready).
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->updates_ = hasOwnUpdate<T>;
    c->fixedUpdates_ = hasOwnFixedUpdate<T>;
    T* raw = c.get();
    attach(std::move(c), nullptr);
    return raw;
  }
  Component* addComponent(std::unique_ptr<Component> c, const ComponentType* type);

  bool isPendingDestroy() const { return pendingDestroy_; }
  bool survivesLoads() const { return survives_; }
  unsigned long long serial() const { return serial_; }
  World* world() const { return world_; }

 private:
  friend class World;
  void attach(std::unique_ptr<Component> c, const ComponentType* type);
  // Recomputes activeInHierarchy_ from the flag and the parent, and for the
  // whole subtree when it changed.
  void refreshActiveInHierarchy();
  // Around each fixed step, for a smoothly moving object (World calls).
  void beforeFixedStep();
  void afterFixedStep();
  bool settled() const;
  Vec3 shownLocalPosition(float alpha) const;
  float shownLocalRotation(float alpha) const;

  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool survives_ = false;
  bool building_ = false;  // creation steps deferred until the tree is complete
  bool smooth_ = false;
  // Read with the transform and the flags above for every object every
  // physics step, so kept beside them.
  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  unsigned long long serial_ = 0;
  Vec3 stepFrom_, stepTo_;  // local position before and after the last step
  float turnFrom_ = 0.f, turnTo_ = 0.f;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object a scene may leave unset: none is skipped.
inline void setShown(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}
inline void setShown(const Ref<GameObject>& o, bool shown) { setShown(o.get(), shown); }

}  // namespace eng
