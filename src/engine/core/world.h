// World: owns every live GameObject (the current scene's roots and the
// objects that survive scene loads) and runs the object-level frame steps.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static helpers (Objects::find, ...) act on: the current
  // context's (engine/core/context.h).
  static World* current();

  // Creates an empty object under `parent` (nullptr: a root of the scene).
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  // Marks an object (and its subtree) for destruction at the end of the frame.
  void destroy(GameObject* obj);
  // Moves a root object into the set that survives scene loads.
  void keepAcrossLoads(GameObject* obj);
  // Called for each component of an object being destroyed, before its
  // onDestroy (the engine stops the component's timed sequences here).
  void onComponentGone(std::function<void(const Component*)> call) { componentGone_ = std::move(call); }

  // Searches over active objects, in hierarchy order.
  GameObject* find(const std::string& name) const;
  std::vector<GameObject*> findWithTag(const std::string& tag) const;
  // Any object by its path "/Root/Child", active or not.
  GameObject* findByPath(const std::string& path) const;
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  std::vector<GameObject*> roots() const;
  // Every component whose type is exactly T, enabled or not, on active or
  // inactive objects, in hierarchy order. Systems read these instead of
  // walking the tree each frame. After a hierarchy change (an object or a
  // component added, moved or destroyed) the first read rebuilds every list
  // in one walk; a list stays valid until the next change.
  template <class T>
  const std::vector<T*>& componentsOf() const;

  // Runs creation steps for every component of the subtree that has not had
  // them yet, in hierarchy order. Called once a built tree is complete.
  void awakeTree(GameObject* root);
  // Building: objects created between begin and end wait for awakeTree.
  void beginBuild() { ++building_; }
  void endBuild() { --building_; }
  bool building() const { return building_ > 0; }

  // Frame steps 3, 4 and the destroy half of 8.
  void runStarts();
  void runUpdates();
  // One fixed step of every started, enabled component on an active object
  // that has one (hierarchy order).
  void runFixedUpdates();
  void flushDestroyed();
  // Destroys every object of the scene (not the surviving set) at once.
  void clearScene();

  size_t objectCount() const;
  // Changes with every hierarchy change (see componentsOf): what a reader
  // found on an object stays true while it reads the same number.
  unsigned long long version() const { return version_; }
  unsigned long long nextSerial() { return ++serial_; }
  void markHierarchyChanged() {
    orderDirty_ = true;
    ++version_;
    ++changes_;
  }
  // Changes with anything that can change what takes part in the scene: the
  // hierarchy, an object's active flag, a destroy mark, a component enabled
  // or disabled. Physics reads it to know whether handlers changed anything.
  unsigned long long changes() const { return changes_; }
  void markSceneChanged() { ++changes_; }

  // Objects drawn with smooth motion (GameObject::setSmoothMotion): the
  // engine marks where each stands before and after every fixed step.
  void beforeFixedStep();
  void afterFixedStep();
  // Whether every one is drawn where it stands (none still between steps).
  bool smoothMotionSettled() const;

 private:
  friend class GameObject;
  void collectOrder() const;
  void destroyNow(std::unique_ptr<GameObject> obj);
  void runOnDestroy(GameObject* obj);
  std::unique_ptr<GameObject> detach(GameObject* obj);
  void forgetSmoothed(GameObject* obj);

  std::function<void(const Component*)> componentGone_;  // first: outlives the objects below
  std::vector<GameObject*> smoothed_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> keptRoots_;
  std::vector<Ref<GameObject>> toDestroy_;
  std::vector<Ref<Component>> startQueue_;  // creation order
  mutable std::vector<Component*> order_;   // hierarchy order, rebuilt when dirty
  mutable std::vector<Component*> fixedOrder_;  // the same, those with a fixed step
  mutable bool orderDirty_ = true;
  unsigned long long version_ = 1;  // bumped by every hierarchy change
  unsigned long long changes_ = 1;
  struct TypedList {
    virtual ~TypedList() = default;
    virtual void clear() = 0;
    virtual void add(Component* c) = 0;  // c's type is exactly the list's
  };
  template <class T>
  struct TypedListOf : TypedList {
    std::vector<T*> items;
    void clear() override { items.clear(); }
    void add(Component* c) override { items.push_back(static_cast<T*>(c)); }
  };
  void rebuildTypedLists() const;
  mutable std::unordered_map<std::type_index, std::unique_ptr<TypedList>> typed_;  // by exact type
  mutable unsigned long long typedVersion_ = 0;
  int building_ = 0;
  unsigned long long serial_ = 0;
};

template <class T>
const std::vector<T*>& World::componentsOf() const {
  static_assert(std::is_base_of_v<Component, T>);
  std::unique_ptr<TypedList>& slot = typed_[std::type_index(typeid(T))];
  if (!slot) {
    slot = std::make_unique<TypedListOf<T>>();
    typedVersion_ = 0;  // the new list needs filling
  }
  if (typedVersion_ != version_) rebuildTypedLists();
  return static_cast<const TypedListOf<T>&>(*slot).items;
}

}  // namespace eng
