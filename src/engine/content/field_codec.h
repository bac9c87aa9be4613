// How one field type is read from content JSON (parse -> a setter applied
// when the object is built, so references resolve once the tree exists) and
// written back as JSON (for the automation driver). Modules add their own
// specialisations (sprites, sounds, templates, bindings).
#pragma once
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/parse_context.h"
#include "engine/content/template_list.h"
#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

template <class T>
using Setter = std::function<void(T&, const LinkCtx&)>;

template <class T>
Setter<T> assign(T v) {
  return [v](T& f, const LinkCtx&) { f = v; };
}

// Names of an enumeration's values, in value order from 0:
//   template <> struct EnumNames<Fruit> { static constexpr std::array names{"Apple", "Pear"}; };
template <class E>
struct EnumNames;

template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
  static const char* kind() { return "int"; }
  static Setter<int> parse(const nlohmann::json& j, const ParseCtx& c) {
    if (!j.is_number_integer()) c.fail("expected an integer");
    long long v = j.get<long long>();
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      c.fail("integer out of range");
    if (v < INT_MIN || v > INT_MAX) c.fail("integer out of range");
    return assign(static_cast<int>(v));
  }
  static nlohmann::json write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
  static const char* kind() { return "float"; }
  static Setter<float> parse(const nlohmann::json& j, const ParseCtx& c) {
    if (!j.is_number()) c.fail("expected a number");
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) c.fail("number out of range");
    return assign(static_cast<float>(d));
  }
  static nlohmann::json write(const float& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "bool"; }
  static Setter<bool> parse(const nlohmann::json& j, const ParseCtx& c) {
    if (!j.is_boolean()) c.fail("expected true or false");
    return assign(j.get<bool>());
  }
  static nlohmann::json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "string"; }
  static Setter<std::string> parse(const nlohmann::json& j, const ParseCtx& c) {
    if (!j.is_string()) c.fail("expected a string");
    return assign(j.get<std::string>());
  }
  static nlohmann::json write(const std::string& v) { return v; }
};

Color parseColorJson(const nlohmann::json& j, const ParseCtx& c);
Vec3 parseVecJson(const nlohmann::json& j, const ParseCtx& c, bool allowZ);

template <>
struct FieldCodec<Color> {
  static const char* kind() { return "color"; }
  static Setter<Color> parse(const nlohmann::json& j, const ParseCtx& c) { return assign(parseColorJson(j, c)); }
  static nlohmann::json write(const Color& v) { return toHtmlColor(v); }
};

template <>
struct FieldCodec<Vec2> {
  static const char* kind() { return "vec2"; }
  static Setter<Vec2> parse(const nlohmann::json& j, const ParseCtx& c) { return assign(parseVecJson(j, c, false).xy()); }
  static nlohmann::json write(const Vec2& v) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static const char* kind() { return "vec3"; }
  static Setter<Vec3> parse(const nlohmann::json& j, const ParseCtx& c) { return assign(parseVecJson(j, c, true)); }
  static nlohmann::json write(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* kind() { return "enum"; }
  static Setter<E> parse(const nlohmann::json& j, const ParseCtx& c) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) return assign(static_cast<E>(i));
      c.fail("unknown value \"" + j.get<std::string>() + "\"");
    }
    if (j.is_number_integer()) {
      long long v = j.get<long long>();
      if (v >= 0 && v < static_cast<long long>(names.size())) return assign(static_cast<E>(v));
      c.fail("enumeration value out of range");
    }
    c.fail("expected a name or an integer");
  }
  static nlohmann::json write(const E& v) {
    const auto& names = EnumNames<E>::names;
    size_t i = static_cast<size_t>(v);
    return i < names.size() ? nlohmann::json(names[i]) : nlohmann::json(static_cast<long long>(v));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string kindName() { return std::string("array of ") + FieldCodec<T>::kind(); }
  static const char* kind() {
    static const std::string k = kindName();
    return k.c_str();
  }
  static Setter<std::vector<T>> parse(const nlohmann::json& j, const ParseCtx& c) {
    if (!j.is_array()) c.fail("expected an array");
    std::vector<Setter<T>> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) items.push_back(FieldCodec<T>::parse(j[i], c.at(i)));
    return [items](std::vector<T>& v, const LinkCtx& l) {
      v.assign(items.size(), T{});
      for (size_t i = 0; i < items.size(); ++i) items[i](v[i], l);
    };
  }
  static nlohmann::json write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& x : v) a.push_back(FieldCodec<T>::write(x));
    return a;
  }
};

// Object references by path (see LinkCtx::resolve); null for none.
std::string registeredNameOf(const std::type_info& t);

template <class T>
struct FieldCodec<Ref<T>> {
  static const char* kind() { return std::is_same_v<T, GameObject> ? "object" : "component"; }
  static Setter<Ref<T>> parse(const nlohmann::json& j, const ParseCtx& c) {
    if (j.is_null()) return assign(Ref<T>());
    if (!j.is_string()) c.fail("expected an object path or null");
    std::string target = j.get<std::string>();
    std::string typeName;
    if constexpr (!std::is_same_v<T, GameObject>) typeName = registeredNameOf(typeid(T));
    c.noteRef(target, typeName);
    return [target](Ref<T>& f, const LinkCtx& l) {
      GameObject* o = l.resolve(target);
      if constexpr (std::is_same_v<T, GameObject>)
        f = Ref<GameObject>(o);
      else
        f = Ref<T>(o ? o->template getComponent<T>() : nullptr);
    };
  }
  static nlohmann::json write(const Ref<T>& r) {
    T* p = r.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return p->path();
    else
      return p->gameObject() ? nlohmann::json(p->gameObject()->path()) : nlohmann::json(nullptr);
  }
};


// A template field: an inline object, or "path/to/file.json" under the
// content folder. An array of templates may also be given as the name of
// a folder ending in '/', meaning all its .json files in natural order,
// each read when first used (template_list.h).
template <>
struct FieldCodec<Template> {
  static const char* kind() { return "template"; }
  static Setter<Template> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const Template& t);
};

template <>
struct FieldCodec<TemplateList> {
  static const char* kind() { return "array of template"; }
  static Setter<TemplateList> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const TemplateList& v);
};

}  // namespace eng
