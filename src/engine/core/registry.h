// Component registry: each component type declares, once, its name, its
// fields (read from content, readable by the driver) and its public
// operations (no argument or one integer) and named sequences. The content
// loader, button bindings and the automation driver all use this one table.
// This header only reads the table; declaring a type takes
// engine/content/type_builder.h, which brings the field codecs (and JSON):
//
//   Registry::global().add<Spinner>("Spinner")
//       .field("speed", &Spinner::speed)
//       .op("Reverse", &Spinner::Reverse)
//       .op("SetSpeed", &Spinner::SetSpeed)      // void (int)
//       .sequence("wobble", &Spinner::wobble);   // Sequence ()
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace eng {

class LinkCtx;
class ParseCtx;
class Sequence;
template <class C>
class TypeBuilder;

using json = nlohmann::json;
using ComponentSetter = std::function<void(Component&, const LinkCtx&)>;

struct FieldDesc {
  std::string name;
  std::string kind;
  std::function<ComponentSetter(const json&, const ParseCtx&)> parse;
  std::function<json(const Component&)> read;
};

struct OpDesc {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> call;
};

struct SequenceDesc {
  std::string name;
  std::function<Sequence(Component&)> make;
};

class ComponentType {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldDesc> fields;
  std::vector<OpDesc> ops;
  std::vector<SequenceDesc> sequences;

  const FieldDesc* field(const std::string& n) const;
  const OpDesc* op(const std::string& n) const;
  const SequenceDesc* sequence(const std::string& n) const;
};

class Registry {
 public:
  static Registry& global();

  // Declares component C under `name` (defined in type_builder.h, which
  // the classes' bind() include).
  template <class C>
  TypeBuilder<C> add(const std::string& name);
  const ComponentType* find(const std::string& name) const;
  const ComponentType* find(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  ComponentType& slot(const std::string& name, std::type_index type);
  std::vector<std::unique_ptr<ComponentType>> types_;
};

// Name of the registered type of C ("" when C is not registered).
template <class C>
std::string registeredName() {
  const ComponentType* t = Registry::global().find(typeid(C));
  return t ? t->name : std::string();
}

}  // namespace eng
