#include "engine/content/binding.h"

#include "engine/core/registry.h"

namespace eng {

bool Binding::invoke() const {
  GameObject* o = resolved.get();
  if (!o || !component || !op) return false;
  for (size_t i = 0; i < o->componentCount(); ++i) {
    Component* c = o->componentAt(i);
    if (c->type() == component) {
      op->call(*c, arg);
      return true;
    }
  }
  return false;
}

nlohmann::json Binding::describe() const {
  nlohmann::json j{{"target", target},
                   {"component", component ? component->name : ""},
                   {"op", op ? op->name : ""}};
  if (hasArg) j["arg"] = arg;
  return j;
}

void EventList::addListener(Component* owner, std::function<void()> fn) {
  listeners_.push_back({Ref<Component>(owner), std::move(fn)});
}

void EventList::invoke() const {
  // Copies: a handler may change this list (add listeners, destroy objects).
  std::vector<Binding> b = bindings;
  for (auto& x : b) x.invoke();
  std::vector<Listener> l = listeners_;
  for (auto& x : l)
    if (x.owner) x.fn();
}

Setter<EventList> FieldCodec<EventList>::parse(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_array()) c.fail("expected an array of bindings");
  std::vector<Binding> list;
  for (size_t i = 0; i < j.size(); ++i) {
    ParseCtx ci = c.at(i);
    const auto& e = j[i];
    if (!e.is_object()) ci.fail("expected {\"target\", \"component\", \"op\"[, \"arg\"]}");
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
        ci.at(it.key()).fail("unknown key");
    Binding b;
    if (!e.contains("target") || !e["target"].is_string()) ci.at("target").fail("expected an object path");
    if (!e.contains("component") || !e["component"].is_string()) ci.at("component").fail("expected a component name");
    if (!e.contains("op") || !e["op"].is_string()) ci.at("op").fail("expected an operation name");
    b.target = e["target"].get<std::string>();
    std::string cname = e["component"].get<std::string>();
    b.component = Registry::global().find(cname);
    if (!b.component) ci.at("component").fail("unknown component \"" + cname + "\"");
    std::string oname = e["op"].get<std::string>();
    b.op = b.component->op(oname);
    if (!b.op) ci.at("op").fail(cname + " has no operation \"" + oname + "\"");
    if (e.contains("arg")) {
      if (!b.op->takesInt) ci.at("arg").fail(oname + " takes no argument");
      if (!e["arg"].is_number_integer()) ci.at("arg").fail("expected an integer");
      long long v = e["arg"].get<long long>();
      if (v < INT_MIN || v > INT_MAX) ci.at("arg").fail("integer out of range");
      b.arg = static_cast<int>(v);
      b.hasArg = true;
    } else if (b.op->takesInt) {
      ci.fail(oname + " needs an integer \"arg\"");
    }
    ci.noteRef(b.target, cname);
    list.push_back(std::move(b));
  }
  return [list](EventList& ev, const LinkCtx& l) {
    ev.bindings = list;
    for (auto& b : ev.bindings) b.resolved = Ref<GameObject>(l.resolve(b.target));
  };
}

nlohmann::json FieldCodec<EventList>::write(const EventList& e) {
  nlohmann::json a = nlohmann::json::array();
  for (auto& b : e.bindings) a.push_back(b.describe());
  return a;
}

}  // namespace eng
