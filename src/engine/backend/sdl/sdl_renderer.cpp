#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/host.h"
#include "engine/app/log.h"
#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/quad_geometry.h"
#include "engine/backend/sdl/sdl_subsystems.h"
#include "engine/backend/sdl/surface_blits.h"

namespace eng {

namespace {

constexpr int kMaxSide = 8192;  // largest offscreen frame we agree to allocate

SDL_Rect roundRect(float x, float y, float w, float h) {
  int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool finite(const DrawCmd& c) {
  return std::isfinite(c.cx) && std::isfinite(c.cy) && std::isfinite(c.w) && std::isfinite(c.h) &&
         std::isfinite(c.rotation);
}

// Whether the command may touch a pixel of `r`.
bool touches(const DrawCmd& c, const SDL_Rect& r) {
  float x0, y0, x1, y1;
  commandBounds(c, &x0, &y0, &x1, &y1);
  return x1 > static_cast<float>(r.x) && y1 > static_cast<float>(r.y) && x0 < static_cast<float>(r.x + r.w) &&
         y0 < static_cast<float>(r.y + r.h);
}

// The whole pixels an exact copy of `c` covers (see copyExact).
void exactBox(const DrawCmd& c, int* x0, int* y0, int* w, int* h) {
  *x0 = static_cast<int>(std::lround(c.cx - c.w * 0.5f));
  *y0 = static_cast<int>(std::lround(c.cy - c.h * 0.5f));
  *w = static_cast<int>(std::lround(c.cx + c.w * 0.5f)) - *x0;
  *h = static_cast<int>(std::lround(c.cy + c.h * 0.5f)) - *y0;
}

// A quad copied one to one from a texture of its own size: any picture on
// a screen. Larger ones (or ones far off it) are scaled as drawn.
bool exactSized(const DrawCmd& c) {
  constexpr float kMaxSide = 4096.f, kFar = 1e6f;
  return c.w > 0 && c.h > 0 && c.w <= kMaxSide && c.h <= kMaxSide && std::fabs(c.cx) < kFar && std::fabs(c.cy) < kFar;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Whole window pixels covering each part of the changed region, inside the
// window.
std::vector<SDL_Rect> changedRects(const ChangedRegion& changed, int w, int h) {
  std::vector<SDL_Rect> out;
  SDL_Rect screen{0, 0, w, h};
  for (const ChangedRect& p : changed.parts) {
    SDL_Rect r{static_cast<int>(std::floor(p.x0)), static_cast<int>(std::floor(p.y0)), 0, 0};
    r.w = static_cast<int>(std::ceil(p.x1)) - r.x;
    r.h = static_cast<int>(std::ceil(p.y1)) - r.y;
    if (SDL_IntersectRect(&r, &screen, &r)) out.push_back(r);
  }
  return out;
}

}  // namespace

SdlRenderer::SdlRenderer(std::string contentRoot) : root_(std::move(contentRoot)), offscreen_(true) {}

SdlRenderer::SdlRenderer(SDL_Renderer* windowRenderer, std::string contentRoot, bool drawsIntoWindow,
                         std::string keptPictures)
    : root_(std::move(contentRoot)),
      keptPictures_(std::move(keptPictures)),
      offscreen_(false),
      intoWindow_(drawsIntoWindow),
      renderer_(windowRenderer) {
  resetCaches();
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the renderer: free them before it goes.
  dropKeptFrame();
  exact_.reset();
  texts_.reset();
  textures_.reset();
  if (offscreen_) {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
}

void SdlRenderer::resetCaches() {
  exact_.reset();
  texts_.reset();
  textures_.reset();
  textures_ = std::make_unique<TextureCache>(renderer_, root_, keptPictures_);
  texts_ = std::make_unique<TextCache>(renderer_, root_);
  exact_ = std::make_unique<ExactTextures>(renderer_, root_, keptPictures_,
                                           scaledByGpu() ? ExactTextures::Scaling::Gpu : ExactTextures::Scaling::Software);
}

void SdlRenderer::endFrameCaches() {
  texts_->endFrame();
  textures_->endFrame();
  if (exact_) exact_->endFrame();
}

bool SdlRenderer::ensureOffscreen(int w, int h) {
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);
  if (surface_ && surface_->w == w && surface_->h == h) return true;
  exact_.reset();
  texts_.reset();
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::write(std::string("render: cannot create the offscreen frame: ") + SDL_GetError());
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  resetCaches();
  return true;
}

void SdlRenderer::draw(const RenderList& list) {
  if (offscreen_ && !ensureOffscreen(list.width, list.height)) return;
  // A window's renderer runs on the system's GL driver, whose one-time
  // allocations are never freed. The offscreen path runs this same code
  // with the leak checker watching.
  std::optional<DriverAllocations> drivers;
  if (!offscreen_) drivers.emplace();
  render(list);
  endFrameCaches();
  last_ = list;
  drawn_ = true;
  keptValid_ = false;  // the kept frame no longer holds what is shown
  if (!offscreen_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::dropKeptFrame() {
  if (kept_) SDL_DestroyTexture(kept_);
  kept_ = nullptr;
  keptValid_ = false;
}

bool SdlRenderer::ensureKeptFrame(int w, int h) {
  int tw = 0, th = 0;
  if (kept_ && SDL_QueryTexture(kept_, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
  dropKeptFrame();
  kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!kept_) return false;  // no render targets: every frame is drawn whole
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlRenderer::drawIntoWindow(const RenderList& list, const ChangedRegion& changed) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  bool whole = changed.whole || !keptValid_ || !window;
  if (whole) {
    draw(list);
    keptValid_ = true;
    return;
  }
  int ow = 0, oh = 0;
  if (!changed.none && SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0) {
    std::vector<SDL_Rect> rects = renderChanged(list, changed, ow, oh);
    endFrameCaches();
    SDL_RenderFlush(renderer_);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  }
  last_ = list;
  drawn_ = true;
}

void SdlRenderer::drawChanged(const RenderList& list, const ChangedRegion& changed) {
  if (intoWindow_) {
    drawIntoWindow(list, changed);
    return;
  }
  int ow = 0, oh = 0;
  if (offscreen_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || !ensureKeptFrame(ow, oh)) {
    draw(list);
    return;
  }
  std::optional<DriverAllocations> drivers;
  drivers.emplace();
  bool whole = changed.whole || !keptValid_;
  if (!whole && changed.none) {
    // Nothing to draw again: show the kept frame as it is.
  } else if (SDL_SetRenderTarget(renderer_, kept_) == 0) {
    if (whole)
      render(list);
    else
      renderChanged(list, changed, ow, oh);
    endFrameCaches();
    SDL_SetRenderTarget(renderer_, nullptr);
    keptValid_ = true;
  } else {
    dropKeptFrame();
    draw(list);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
  last_ = list;
  drawn_ = true;
  SDL_RenderPresent(renderer_);
}

std::vector<SDL_Rect> SdlRenderer::renderChanged(const RenderList& list, const ChangedRegion& changed, int w, int h) {
  std::vector<SDL_Rect> rects = changedRects(changed, w, h);
  bool laidOver = changed.over != ChangedRegion::kNone;
  for (const SDL_Rect& limit : rects) render(list, &limit, 0, laidOver ? changed.over : SIZE_MAX);
  if (!laidOver) return rects;
  render(list, nullptr, changed.over);
  ChangedRegion all;
  all.parts.push_back({changed.x0, changed.y0, changed.x1, changed.y1});
  return changedRects(all, w, h);
}

void SdlRenderer::render(const RenderList& list, const SDL_Rect* limit, size_t first, size_t end) {
  SDL_RenderSetClipRect(renderer_, limit);
  if (first == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The scene's background fills the whole window, around the game area too.
    SDL_Color clear = toSdlColor(list.clear);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);  // the screen is opaque
    if (limit)
      SDL_RenderFillRect(renderer_, limit);  // a clear ignores the clip
    else
      SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  SDL_Rect whole{0, 0, list.width, list.height};
  if (limit && !SDL_IntersectRect(&whole, limit, &whole)) return;
  SDL_Rect view = roundRect(list.viewX, list.viewY, list.viewW, list.viewH);
  if (!SDL_IntersectRect(&view, &whole, &view)) view = {0, 0, 0, 0};

  SDL_Texture* batchTex = nullptr;
  SDL_Rect batchClip = view;
  for (size_t i = first; i < std::min(end, list.cmds.size()); ++i) {
    const DrawCmd& cmd = list.cmds[i];
    if (!finite(cmd)) continue;
    // Everything stays inside the game area but backdrops; a command's own
    // clip narrows it.
    SDL_Rect clip = cmd.backdrop ? whole : view;
    if (cmd.clipW > 0) {
      SDL_Rect own = roundRect(cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH);
      if (!SDL_IntersectRect(&clip, &own, &clip)) continue;
    }
    if (clip.w <= 0 || clip.h <= 0) continue;
    if (limit && !touches(cmd, *limit)) continue;

    SDL_Color color = toSdlColor(cmd.color);
    if (color.a == 0) continue;
    if (exact_ && cmd.kind == DrawCmd::Quad && cmd.rotation == 0.f && exactSized(cmd) && copiesExact(cmd)) {
      flush(batchTex, batchClip);
      batchTex = nullptr;
      copyExact(cmd, color, clip);
      continue;
    }
    CachedTexture tex;
    if (cmd.kind == DrawCmd::Text) {
      if (!texts_->get(cmd.text, cmd.font, static_cast<int>(std::lround(cmd.fontPx)), cmd.alignH, &tex))
        continue;
    } else if (!cmd.image.empty() && !textures_->get(cmd.image, std::fabs(cmd.w), std::fabs(cmd.h), &tex)) {
      color = {255, 0, 255, color.a};  // missing image: loud on purpose
    }

    if (tex.texture != batchTex || !sameRect(clip, batchClip)) {
      flush(batchTex, batchClip);
      batchTex = tex.texture;
      batchClip = clip;
    }
    if (cmd.kind == DrawCmd::Text)
      appendText(cmd, tex.w, tex.h, color, &verts_, &indices_);
    else
      appendQuad(cmd, color, &verts_, &indices_);
  }
  flush(batchTex, batchClip);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::copiesExact(const DrawCmd& cmd) {
  if (!scaledByGpu()) return true;
  // Where the GPU scales, only an image made at its drawn size is copied
  // (the first frame's, see exact_textures.h); the rest is drawn as it
  // always was there.
  int x0, y0, w, h;
  exactBox(cmd, &x0, &y0, &w, &h);
  CachedTexture tex;
  return w > 0 && h > 0 && !cmd.image.empty() && exact_->get(cmd.image, w, h, &tex);
}

void SdlRenderer::copyExact(const DrawCmd& cmd, SDL_Color color, const SDL_Rect& clip) {
  // Whole pixels: the texture is made at this size and copied one to one.
  int x0, y0, w, h;
  exactBox(cmd, &x0, &y0, &w, &h);
  if (w <= 0 || h <= 0) return;
  // A fill amount shows only part of the picture, at the same place.
  auto part = [](float f, int n) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * n)); };
  int sx0 = part(cmd.u0, w), sx1 = part(cmd.u1, w), sy0 = part(cmd.v0, h), sy1 = part(cmd.v1, h);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  SDL_Rect dst{x0 + sx0, y0 + sy0, src.w, src.h};
  CachedTexture tex;
  bool flat = cmd.image.empty() || !exact_->get(cmd.image, w, h, &tex);
  if (flat && !cmd.image.empty()) color = {255, 0, 255, color.a};  // missing image: loud on purpose
  // A flat colour, or an opaque picture in its own colours, straight into
  // the frame's pixels.
  bool plainCopy = tex.opaque && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  if (flat || plainCopy) {
    if (SDL_Surface* target = directTarget()) {
      SDL_Rect to;
      SDL_Rect bounds{0, 0, target->w, target->h};
      if (SDL_IntersectRect(&dst, &clip, &to) && SDL_IntersectRect(&to, &bounds, &to)) {
        SDL_RenderFlush(renderer_);
        if (flat)
          blendFill(target, to, color);
        else
          copyOpaque(tex.opaque, {src.x + to.x - dst.x, src.y + to.y - dst.y, to.w, to.h}, target, to.x, to.y);
      }
      return;
    }
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  if (flat) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  SDL_Texture* t = tex.texture ? tex.texture : exact_->texture(cmd.image, w, h);
  if (!t) return;
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  SDL_RenderCopy(renderer_, t, &src, &dst);
}

void SdlRenderer::readAhead(std::vector<std::string> files) {
  // Where the GPU scales, pictures of later frames are whole images
  // (texture_cache.h), which the exact ones read ahead would not serve.
  if (!scaledByGpu() && Host::threadsAvailable()) exact_->readAhead(std::move(files));
}

void SdlRenderer::prepare(const DrawCmd& cmd) {
  if (!renderer_ || !finite(cmd)) return;
  CachedTexture tex;
  if (cmd.kind == DrawCmd::Text) {
    int px = static_cast<int>(std::lround(cmd.fontPx));
    constexpr int kLeastPx = 4;  // a panel scaled away to nothing
    if (px >= kLeastPx) texts_->get(cmd.text, cmd.font, px, cmd.alignH, &tex);
    return;
  }
  if (cmd.image.empty()) return;
  if (scaledByGpu() || cmd.rotation != 0.f || !exactSized(cmd)) {
    textures_->get(cmd.image, std::fabs(cmd.w), std::fabs(cmd.h), &tex);
    return;
  }
  int x0, y0, w, h;
  exactBox(cmd, &x0, &y0, &w, &h);
  if (w >= 2 && h >= 2)
    exact_->get(cmd.image, w, h, &tex);
  else
    exact_->load(cmd.image);
}

SDL_Surface* SdlRenderer::directTarget() {
  SDL_Surface* s = nullptr;
  if (offscreen_) {
    s = surface_;
  } else if (intoWindow_) {
    SDL_Window* w = SDL_RenderGetWindow(renderer_);
    s = w ? SDL_GetWindowSurface(w) : nullptr;
  }
  return s && directFormat(s) && !SDL_MUSTLOCK(s) ? s : nullptr;
}

void SdlRenderer::flush(SDL_Texture* texture, const SDL_Rect& clip) {
  if (indices_.empty()) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_RenderGeometry(renderer_, texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  verts_.clear();
  indices_.clear();
}

bool SdlRenderer::readPixels(std::vector<uint8_t>* rgba, int* w, int* h, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!drawn_ || !renderer_) return fail("no frame has been drawn");
  std::optional<DriverAllocations> drivers;
  // What the window shows: its own memory, or the kept frame it copies
  // whole. Else (a window's back buffer is undefined after presenting) the
  // frame is drawn again.
  bool fromKept = !offscreen_ && !intoWindow_ && kept_ && keptValid_;
  if (!offscreen_ && !intoWindow_) {
    drivers.emplace();
    if (!fromKept || SDL_SetRenderTarget(renderer_, kept_) != 0) {
      fromKept = false;
      render(last_);
    }
  }
  int ow = 0, oh = 0;
  std::string why;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
    why = std::string("cannot read the frame size: ") + SDL_GetError();
  } else {
    rgba->assign(static_cast<size_t>(ow) * oh * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(), ow * 4) != 0)
      why = std::string("cannot read the frame: ") + SDL_GetError();
  }
  if (fromKept) SDL_SetRenderTarget(renderer_, nullptr);
  if (!why.empty()) return fail(why);
  *w = ow;
  *h = oh;
  return true;
}

bool SdlRenderer::savePng(const std::string& path, std::string* error) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  std::string why;
  if (!readPixels(&px, &w, &h, &why)) {
    if (error) *error = "cannot write '" + path + "': " + why;
    return false;
  }
  return writePng(path, px, w, h, error);
}

void SdlRenderer::imageSize(const std::string& image, int* w, int* h) {
  *w = *h = 0;
  if (offscreen_ && !renderer_ && !ensureOffscreen(1, 1)) return;
  textures_->size(image, w, h);
}

}  // namespace eng
