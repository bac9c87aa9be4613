// Base of every behaviour placed on a GameObject. The engine calls the
// lifecycle steps in the frame order documented in docs/engine.md.
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/pooled.h"

namespace eng {

class GameObject;
class ComponentType;
class Sequence;

class Component : public Tracked {
 public:
  ~Component() override = default;
  ENG_POOLED_ALLOCATION

  GameObject* gameObject() const { return owner_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle steps, overridden by behaviours.
  virtual void awake() {}       // on creation (scene load or clone)
  virtual void start() {}       // first frame the component is active
  virtual void update() {}      // every frame while active and enabled
  // Every fixed step while active and enabled (Time::kFixedStep of game
  // time; none, one or several a frame): what decides an outcome moves here.
  virtual void fixedUpdate() {}
  virtual void onDestroy() {}   // just before the component is deleted
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onContactBegin(GameObject& /*other*/) {}

  // Timed sequences owned by this component (they die with it).
  void startSequence(Sequence seq);
  // Starts a sequence registered under `name` for this component's type.
  // Returns false when no such sequence is registered.
  bool startSequence(const std::string& name);

  const ComponentType* type() const;
  unsigned long long serial() const { return serial_; }  // creation order

 private:
  friend class GameObject;
  friend class World;
  friend class Registry;
  GameObject* owner_ = nullptr;
  mutable const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  bool updates_ = true;  // has an every-frame step of its own
  bool fixedUpdates_ = true;  // has a fixed step of its own
  unsigned long long serial_ = 0;  // creation order
};

// Whether T overrides the every-frame step (the frame loop skips the
// components that do not).
template <class T>
constexpr bool hasOwnUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
template <class T>
constexpr bool hasOwnFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;

}  // namespace eng
