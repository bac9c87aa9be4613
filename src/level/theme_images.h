// One ball skin: a sprite per colour.
#pragma once
#include <string>

#include "engine/render/sprite.h"

class ThemeImages {
 public:
  eng::SpriteRef Red, White, Yellow, Pink, Brown, Purple, Blue;

  // Exact, case-sensitive colour names; anything else (White included)
  // gives White.
  eng::SpriteRef GetImage(const std::string& color) const;
};

template <>
struct eng::FieldCodec<ThemeImages> {
  static const char* kind() { return "theme images"; }
  static Setter<ThemeImages> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const ThemeImages& t);
};
