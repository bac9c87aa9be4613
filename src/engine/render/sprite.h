// Sprite assets: a PNG from the content folder (its pixel size read from the
// file header) or one of the built-in shapes, with a pixels-per-unit ratio
// that gives its size in world units.
//
// Content forms: "sprites/ball.png", "builtin:circle",
// {"image": "sprites/ball.png", "pixelsPerUnit": 50}, or null for none.
#pragma once
#include <memory>
#include <string>

#include "engine/content/field_codec.h"
#include "engine/core/math.h"

namespace eng {

struct Sprite {
  std::string image;  // content-relative PNG path or "builtin:<shape>"
  int pixelWidth = 100, pixelHeight = 100;
  float pixelsPerUnit = 100.f;
  Vec2 worldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// "builtin:square", "builtin:circle", "builtin:ring", "builtin:rounded"
// (100 x 100 px); nullptr for any other name.
SpriteRef builtinSprite(const std::string& image, float pixelsPerUnit = 100.f);

// Width and height from a PNG file's header. False with a reason when the
// file cannot be read or is not a PNG of a sane size.
bool readPngSize(const std::string& file, int* w, int* h, std::string* why);

// Reads a sprite reference from content (throws ContentError naming the
// file, the JSON path and the asset).
SpriteRef loadSprite(const std::string& image, float pixelsPerUnit, const ParseCtx& ctx);

template <>
struct FieldCodec<SpriteRef> {
  static const char* kind() { return "sprite"; }
  static Setter<SpriteRef> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const SpriteRef& s);
};

}  // namespace eng
