#include "engine/backend/sdl/exact_textures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/app/log.h"
#include "engine/backend/sdl/builtin_shapes.h"
#include "engine/backend/sdl/content_path.h"
#include "engine/backend/sdl/image_surface.h"
#include "engine/backend/sdl/pictures_ahead.h"

namespace eng {

namespace {

constexpr size_t kBudgetBytes = size_t{96} << 20;
constexpr int kMaxSide = 8192;

size_t bytesOf(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// Whether every pixel of a 32-bit surface with an alpha channel is opaque.
bool allOpaque(const SDL_Surface* s) {
  Uint32 amask = s->format->Amask;
  if (amask == 0) return true;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}

// The pixel size a PNG file gives in its header (the first chunk, IHDR);
// false for anything else.
bool pngSize(const std::string& file, long long* w, long long* h) {
  unsigned char head[24];
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || !std::equal(kSignature, kSignature + 8, head) || !std::equal(head + 12, head + 16, "IHDR")) return false;
  auto word = [&](int at) {
    return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  *w = word(16);
  *h = word(20);
  return true;
}

}  // namespace

ExactTextures::ExactTextures(SDL_Renderer* renderer, std::string contentRoot, std::string keptFolder,
                             Scaling scaling)
    : renderer_(renderer),
      root_(std::move(contentRoot)),
      kept_(keptFolder),
      keeping_(!keptFolder.empty()),
      gpu_(scaling == Scaling::Gpu) {}

ExactTextures::~ExactTextures() {
  ahead_.reset();
  for (auto& [key, e] : made_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.opaque) SDL_FreeSurface(e.opaque);
  }
  for (auto& [name, s] : sources_) SDL_FreeSurface(s);
}

SDL_Surface* ExactTextures::source(const std::string& image) {
  if (auto it = sources_.find(image); it != sources_.end()) return it->second;
  if (failed_.count(image)) return nullptr;
  std::string reason;
  SDL_Surface* s = ahead_ ? ahead_->take(image) : nullptr;
  if (!s) s = loadImageSurface(root_, image, &reason);
  if (!s) {
    failed_.insert(image);
    Log::write("render: cannot load image '" + image + "': " + reason);
    return nullptr;
  }
  return sources_[image] = s;
}

void ExactTextures::readAhead(std::vector<std::string> files) {
  if (files.empty()) return;
  if (!ahead_) ahead_ = std::make_unique<PicturesAhead>(root_);
  std::set<std::string> known(failed_);
  for (const auto& [name, s] : sources_) known.insert(name);
  ahead_->add(std::move(files), std::move(known));
}

size_t ExactTextures::bytesHeld(int w, int h, const Entry& e) {
  return bytesOf(w, h) * ((e.texture ? 1 : 0) + (e.opaque ? 1 : 0));
}

bool ExactTextures::make(const std::string& image, int w, int h, Entry* made) {
  SDL_Surface* sized = nullptr;
  BuiltinShape shape;
  if (parseBuiltinShape(image, &shape)) {
    std::vector<uint8_t> px = makeShapeMask(shape, w, h);
    sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (sized) {
      for (int y = 0; y < h; ++y)
        std::copy_n(&px[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4,
                    static_cast<uint8_t*>(sized->pixels) + static_cast<size_t>(y) * sized->pitch);
    }
  } else if (std::string file = keeping_ ? resolveContentPath(root_, image) : std::string();
             !file.empty() && (sized = kept_.find(file, w, h))) {
    // made in an earlier run
  } else if (SDL_Surface* src = source(image)) {
    sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sized) {
      if (src->w == w && src->h == h) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, nullptr, sized, nullptr);
      } else if (SDL_SoftStretchLinear(src, nullptr, sized, nullptr) != 0) {
        SDL_FreeSurface(sized);
        sized = nullptr;
      }
    }
    if (sized && !file.empty()) kept_.keep(file, sized);
  }
  if (!sized) return false;
  // Opaque pixels are kept for copying straight into a software frame; a
  // GPU's frame takes only the texture.
  if (!gpu_ && sized->format->format == SDL_PIXELFORMAT_ARGB8888 && allOpaque(sized)) {
    made->opaque = sized;
    return true;
  }
  made->texture = SDL_CreateTextureFromSurface(renderer_, sized);
  SDL_FreeSurface(sized);
  if (!made->texture) return false;
  SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_BLEND);
  // Sampled as the whole images are: one to one it is the same pixels, and
  // the GPU's rasteriser needs no second way of sampling for them.
  if (gpu_) SDL_SetTextureScaleMode(made->texture, SDL_ScaleModeLinear);
  return true;
}

bool ExactTextures::get(const std::string& image, int w, int h, CachedTexture* out) {
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);
  Key key{image, w, h};
  auto it = made_.find(key);
  if (it == made_.end()) {
    if (gpu_ && !madeOnGpu(image, w, h)) return false;
    Entry made;
    if (!make(image, w, h, &made)) return false;
    made.lastUsed = frame_;
    it = made_.emplace(key, made).first;
    bytes_ += bytesHeld(w, h, made);
  }
  it->second.lastUsed = frame_;
  *out = CachedTexture{it->second.texture, w, h, it->second.opaque};
  return true;
}

bool ExactTextures::madeOnGpu(const std::string& image, int w, int h) const {
  // Built-in shapes cost no file to read: the GPU draws its own masks.
  BuiltinShape shape;
  if (!keeping_ || parseBuiltinShape(image, &shape)) return false;
  // Drawn larger than it is, the image itself is fewer pixels to read and
  // hold, and scaled up by the GPU it looks the same.
  long long iw = 0, ih = 0;
  std::string file = resolveContentPath(root_, image);
  return file.empty() || !pngSize(file, &iw, &ih) || iw * ih > static_cast<long long>(w) * h;
}

SDL_Texture* ExactTextures::texture(const std::string& image, int w, int h) {
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);
  auto it = made_.find(Key{image, w, h});
  if (it == made_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.texture && e.opaque) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, e.opaque);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    bytes_ += bytesOf(w, h);
  }
  return e.texture;
}

void ExactTextures::endFrame() {
  ++frame_;
  keeping_ = false;
  if (gpu_) {
    // No more sizes are made from them.
    for (auto& [name, s] : sources_) SDL_FreeSurface(s);
    sources_.clear();
  }
  while (bytes_ > kBudgetBytes) {
    // The texture unused longest, never one of the frame just drawn.
    auto oldest = made_.end();
    for (auto it = made_.begin(); it != made_.end(); ++it)
      if (it->second.lastUsed + 1 < frame_ && (oldest == made_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == made_.end()) break;
    bytes_ -= bytesHeld(std::get<1>(oldest->first), std::get<2>(oldest->first), oldest->second);
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    if (oldest->second.opaque) SDL_FreeSurface(oldest->second.opaque);
    made_.erase(oldest);
  }
}

}  // namespace eng
