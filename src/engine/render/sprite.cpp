#include "engine/render/sprite.h"

#include <array>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/content/content_loader.h"

namespace eng {

namespace {
constexpr int kMaxPngSide = 1 << 15;

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Header sizes are cached per file and re-read when the file changes.
struct CachedSize {
  int64_t changedNs;
  int w, h;
};
std::map<std::string, CachedSize>& sizeCache() {
  static std::map<std::string, CachedSize> cache;
  return cache;
}
}  // namespace

SpriteRef builtinSprite(const std::string& image, float ppu) {
  static const std::array<const char*, 4> shapes{"builtin:square", "builtin:circle", "builtin:ring", "builtin:rounded"};
  for (const char* s : shapes)
    if (image == s) {
      auto sp = std::make_shared<Sprite>();
      sp->image = image;
      sp->pixelsPerUnit = ppu;
      return sp;
    }
  return nullptr;
}

bool readPngSize(const std::string& file, int* w, int* h, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot be opened";
    return false;
  }
  unsigned char head[24];
  in.read(reinterpret_cast<char*>(head), sizeof head);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(sizeof head) || std::memcmp(head, sig, 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    if (why) *why = "is not a PNG image";
    return false;
  }
  uint32_t pw = bigEndian(head + 16), ph = bigEndian(head + 20);
  if (pw == 0 || ph == 0 || pw > kMaxPngSide || ph > kMaxPngSide) {
    if (why) *why = "has an unusable image size";
    return false;
  }
  *w = static_cast<int>(pw);
  *h = static_cast<int>(ph);
  return true;
}

SpriteRef loadSprite(const std::string& image, float ppu, const ParseCtx& ctx) {
  if (image.rfind("builtin:", 0) == 0) {
    if (auto s = builtinSprite(image, ppu)) return s;
    ctx.fail("unknown built-in sprite \"" + image + "\"");
  }
  if (!ctx.hasLoader()) ctx.fail("sprite " + image + ": no content folder to read it from");
  int64_t changedNs = 0;
  std::string full = ctx.loader().assetPath(image, ctx, &changedNs);
  int w = 0, h = 0;
  auto it = sizeCache().find(full);
  if (it != sizeCache().end() && it->second.changedNs == changedNs) {
    w = it->second.w;
    h = it->second.h;
  } else {
    std::string why;
    if (!readPngSize(full, &w, &h, &why)) ctx.fail("sprite " + image + " " + why);
    sizeCache()[full] = {changedNs, w, h};
  }
  auto sp = std::make_shared<Sprite>();
  sp->image = image;
  sp->pixelWidth = w;
  sp->pixelHeight = h;
  sp->pixelsPerUnit = ppu;
  return sp;
}

Setter<SpriteRef> FieldCodec<SpriteRef>::parse(const nlohmann::json& j, const ParseCtx& c) {
  if (j.is_null()) return assign(SpriteRef());
  std::string image;
  float ppu = 100.f;
  if (j.is_string()) {
    image = j.get<std::string>();
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "image" && it.key() != "pixelsPerUnit") c.at(it.key()).fail("unknown key of a sprite");
    if (!j.contains("image") || !j["image"].is_string()) c.at("image").fail("expected the sprite's image path");
    image = j["image"].get<std::string>();
    if (j.contains("pixelsPerUnit")) {
      const auto& p = j["pixelsPerUnit"];
      if (!p.is_number() || !(p.get<double>() >= 1e-3 && p.get<double>() <= 1e6))
        c.at("pixelsPerUnit").fail("expected a positive number (0.001 to 1000000)");
      ppu = static_cast<float>(p.get<double>());
    }
  } else {
    c.fail("expected a sprite path, {\"image\": ...} or null");
  }
  if (image.empty()) c.fail("empty sprite path");
  return assign(loadSprite(image, ppu, c));
}

nlohmann::json FieldCodec<SpriteRef>::write(const SpriteRef& s) {
  if (!s) return nullptr;
  if (s->pixelsPerUnit == 100.f) return s->image;
  return {{"image", s->image}, {"pixelsPerUnit", s->pixelsPerUnit}};
}

}  // namespace eng
