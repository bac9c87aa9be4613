#include "engine/content/field_codec.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/app/log.h"

namespace eng {

Color parseColorJson(const nlohmann::json& j, const ParseCtx& c) {
  if (j.is_string()) {
    auto col = parseHtmlColor(j.get<std::string>());
    if (!col) c.fail("unknown colour \"" + j.get<std::string>() + "\"");
    return *col;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) c.at(i).fail("expected a number");
      double d = j[i].get<double>();
      if (!(d >= 0.0 && d <= 1.0)) c.at(i).fail("colour channel outside 0..1");
      v[i] = static_cast<float>(d);
    }
    return {v[0], v[1], v[2], v[3]};
  }
  c.fail("expected a colour name, \"#RRGGBB[AA]\" or [r, g, b(, a)]");
}

Vec3 parseVecJson(const nlohmann::json& j, const ParseCtx& c, bool allowZ) {
  if (!j.is_array() || j.size() < 2 || j.size() > (allowZ ? 3u : 2u))
    c.fail(allowZ ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
  float v[3] = {0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) c.at(i).fail("expected a number");
    double d = j[i].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1.0e7) c.at(i).fail("coordinate out of range");
    v[i] = static_cast<float>(d);
  }
  return {v[0], v[1], v[2]};
}

std::string registeredNameOf(const std::type_info& t) {
  const ComponentType* ct = Registry::global().find(std::type_index(t));
  return ct ? ct->name : std::string();
}

GameObject* LinkCtx::resolve(const std::string& target) const {
  GameObject* o = nullptr;
  if (!target.empty() && target[0] == '/')
    o = world_.findByPath(target);
  else if (root_)
    o = root_->findChild(target);
  if (!o) Log::write("content: " + file_ + ": nothing at \"" + target + "\"");
  return o;
}

}  // namespace eng
