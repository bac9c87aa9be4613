#include "level/theme_images.h"

namespace {
struct Slot {
  const char* name;
  eng::SpriteRef ThemeImages::*field;
};
constexpr Slot kSlots[] = {{"Red", &ThemeImages::Red},       {"White", &ThemeImages::White},
                           {"Yellow", &ThemeImages::Yellow}, {"Pink", &ThemeImages::Pink},
                           {"Brown", &ThemeImages::Brown},   {"Purple", &ThemeImages::Purple},
                           {"Blue", &ThemeImages::Blue}};
}  // namespace

eng::SpriteRef ThemeImages::GetImage(const std::string& color) const {
  if (color == "Red") return Red;
  if (color == "Yellow") return Yellow;
  if (color == "Blue") return Blue;
  if (color == "Pink") return Pink;
  if (color == "Brown") return Brown;
  if (color == "Purple") return Purple;
  return White;
}

eng::Setter<ThemeImages> eng::FieldCodec<ThemeImages>::parse(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_object()) c.fail("expected {\"Red\": sprite, ...}");
  std::vector<std::pair<eng::SpriteRef ThemeImages::*, Setter<SpriteRef>>> sets;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Slot* slot = nullptr;
    for (const auto& s : kSlots)
      if (it.key() == s.name) slot = &s;
    if (!slot) c.at(it.key()).fail("unknown colour");
    sets.emplace_back(slot->field, FieldCodec<SpriteRef>::parse(it.value(), c.at(it.key())));
  }
  return [sets](ThemeImages& t, const LinkCtx& l) {
    for (auto& [field, set] : sets) set(t.*field, l);
  };
}

nlohmann::json eng::FieldCodec<ThemeImages>::write(const ThemeImages& t) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& s : kSlots) j[s.name] = FieldCodec<SpriteRef>::write(t.*s.field);
  return j;
}
