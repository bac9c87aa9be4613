#include "engine/core/registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/object.h"

namespace eng {

const FieldDesc* ComponentType::field(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const OpDesc* ComponentType::op(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}
const SequenceDesc* ComponentType::sequence(const std::string& n) const {
  for (auto& s : sequences)
    if (s.name == n) return &s;
  return nullptr;
}

Registry& Registry::global() {
  static Registry r;
  return r;
}

namespace {

std::string className(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

ComponentType& Registry::slot(const std::string& name, std::type_index type) {
  for (auto& t : types_) {
    if (t->name == name && t->type != type)
      throw std::logic_error("component name \"" + name + "\" registered twice: by " + className(t->type) +
                             " and by " + className(type));
    if (t->name == name) {
      // The same class declared again (a test binding its layer once more):
      // the declaration is made afresh, never doubled.
      *t = ComponentType{};
      t->name = name;
      t->type = type;
      return *t;
    }
  }
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  types_.push_back(std::move(t));
  return *types_.back();
}

const ComponentType* Registry::find(const std::string& name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* Registry::find(std::type_index type) const {
  for (auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (auto& t : types_) out.push_back(t->name);
  return out;
}

// Component helpers that need the registry (those that need the scheduler
// are in time/sequence.cpp).
const ComponentType* Component::type() const {
  if (!type_) type_ = Registry::global().find(typeid(*this));
  return type_;
}

}  // namespace eng
