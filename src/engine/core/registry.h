// Component registry: each component type declares, once, its name, its
// fields (read from content, readable by the driver) and its public
// operations (no argument or one integer) and named sequences. The content
// loader, button bindings and the automation driver all use this one table.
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

#include <nlohmann/json.hpp>

#include "engine/content/field_codec.h"
#include "engine/core/component.h"
#include "engine/time/sequence.h"

namespace eng {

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

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(t) {}

  template <class T>
  TypeBuilder& field(const std::string& name, T C::*member) {
    t_.fields.push_back(FieldDesc{
        name, FieldCodec<T>::kind(),
        [member](const json& j, const ParseCtx& ctx) -> ComponentSetter {
          auto set = FieldCodec<T>::parse(j, ctx);
          return [set, member](Component& c, const LinkCtx& l) { set(static_cast<C&>(c).*member, l); };
        },
        [member](const Component& c) { return FieldCodec<T>::write(static_cast<const C&>(c).*member); }});
    return *this;
  }

  // A field reached through a getter and a setter (properties of widgets).
  template <class T>
  TypeBuilder& property(const std::string& name, std::function<T(const C&)> get, std::function<void(C&, T)> put) {
    t_.fields.push_back(FieldDesc{
        name, FieldCodec<T>::kind(),
        [put](const json& j, const ParseCtx& ctx) -> ComponentSetter {
          auto set = FieldCodec<T>::parse(j, ctx);
          return [set, put](Component& c, const LinkCtx& l) {
            T v{};
            set(v, l);
            put(static_cast<C&>(c), v);
          };
        },
        [get](const Component& c) { return FieldCodec<T>::write(get(static_cast<const C&>(c))); }});
    return *this;
  }

  template <class R>
  TypeBuilder& op(const std::string& name, R (C::*fn)()) {
    t_.ops.push_back(OpDesc{name, false, [fn](Component& c, int) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }
  template <class R>
  TypeBuilder& op(const std::string& name, R (C::*fn)(int)) {
    t_.ops.push_back(OpDesc{name, true, [fn](Component& c, int a) { (static_cast<C&>(c).*fn)(a); }});
    return *this;
  }
  TypeBuilder& sequence(const std::string& name, Sequence (C::*fn)()) {
    t_.sequences.push_back(SequenceDesc{name, [fn](Component& c) { return (static_cast<C&>(c).*fn)(); }});
    return *this;
  }

 private:
  ComponentType& t_;
};

class Registry {
 public:
  static Registry& global();

  template <class C>
  TypeBuilder<C> add(const std::string& name) {
    ComponentType& t = slot(name, typeid(C));
    t.create = [] {
      auto c = std::unique_ptr<Component>(new C());
      c->updates_ = hasOwnUpdate<C>;
      c->fixedUpdates_ = hasOwnFixedUpdate<C>;
      return c;
    };
    return TypeBuilder<C>(t);
  }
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
