// Declaring a component type in the registry (registry.h): the builder that
// a class's bind() chains, and the field codecs it reads and writes fields
// with. Only the files that declare types include it, so the JSON library
// stays out of the registry's header.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/content/field_codec.h"
#include "engine/core/registry.h"
#include "engine/time/sequence.h"

namespace eng {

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

template <class C>
TypeBuilder<C> Registry::add(const std::string& name) {
  ComponentType& t = slot(name, typeid(C));
  t.create = [] {
    auto c = std::unique_ptr<Component>(new C());
    c->updates_ = hasOwnUpdate<C>;
    c->fixedUpdates_ = hasOwnFixedUpdate<C>;
    return c;
  };
  return TypeBuilder<C>(t);
}

}  // namespace eng
