// Button click bindings and event lists: (object path, component,
// operation, optional integer argument), checked against the registry when
// the content is read, resolved by weak handle when the object is built.
//   {"target": "/Canvas/Menu", "component": "UiMenu", "op": "Play"}
//   {"target": "/Canvas/Levels", "component": "LevelSelection", "op": "Play", "arg": 7}
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"

namespace eng {

class ComponentType;
struct OpDesc;

struct Binding {
  std::string target;
  const ComponentType* component = nullptr;
  const OpDesc* op = nullptr;
  int arg = 0;
  bool hasArg = false;
  Ref<GameObject> resolved;

  // Calls the operation when the target still exists and carries the
  // component; returns whether it was called.
  bool invoke() const;
  nlohmann::json describe() const;
};

class EventList {
 public:
  std::vector<Binding> bindings;

  // A listener added at run time; it is skipped once `owner` is destroyed.
  void addListener(Component* owner, std::function<void()> fn);
  void invoke() const;

 private:
  struct Listener {
    Ref<Component> owner;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
};

template <>
struct FieldCodec<EventList> {
  static const char* kind() { return "event list"; }
  static Setter<EventList> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const EventList& e);
};

}  // namespace eng
