// Blueprints: a content object tree, read and checked once, from which live
// objects are built any number of times (scene loads, template clones).
//
// JSON form of one object:
//   {"name": "Ball", "tag": "car", "active": true,
//    "position": [x, y, z], "rotation": degrees, "scale": s,
//    "components": [{"type": "SpriteRenderer", "sprite": "sprites/a.png"}, ...],
//    "children": [ ...objects... ]}
//
// An object may instead be an instance of a template file, with overrides:
//   {"prefab": "prefabs/ball.json", "name": "Ball Red", "position": [0, -4],
//    "set": {"LineDrawerRay": {"car_color": "Red"}},   // fields of its components
//    "components": [...], "children": [...]}            // added to the copy
// Relative references inside a template resolve from its own root, also
// when it is placed inside another template.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/parse_context.h"
#include "engine/core/math.h"

namespace eng {

class Component;
class ComponentType;
class GameObject;
class World;

struct ComponentBlueprint {
  const ComponentType* type = nullptr;
  std::vector<std::function<void(Component&, const LinkCtx&)>> setters;
};

struct ObjectBlueprint {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  float rotation = 0.f;
  float scale = 1.f;
  std::vector<ComponentBlueprint> components;
  std::vector<std::shared_ptr<const ObjectBlueprint>> children;
  std::string file;  // where it was read, for messages
  bool unitRoot = false;  // root of a template file: relative paths start here
};

using Template = std::shared_ptr<const ObjectBlueprint>;

// Reads one object tree. `ctx` names the file and JSON path for errors.
std::shared_ptr<ObjectBlueprint> parseObject(const nlohmann::json& j, const ParseCtx& ctx);
// Checks the references noted while reading a unit against its trees:
// relative paths against `root`, absolute ones against `sceneRoots` when
// given (a scene), otherwise left to build time (a template).
void checkRefs(const RefNotes& notes, const ObjectBlueprint* root,
               const std::vector<std::shared_ptr<ObjectBlueprint>>* sceneRoots);

// Builds live objects: the trees first, then every field (references now
// resolve), then the creation steps in hierarchy order.
std::vector<GameObject*> instantiateAll(World& world, const std::vector<Template>& roots, GameObject* parent);
GameObject* instantiate(World& world, const Template& bp, GameObject* parent);
// Builds at a world position (the template's own position is replaced).
GameObject* instantiateAt(World& world, const Template& bp, Vec3 position, GameObject* parent);

}  // namespace eng
