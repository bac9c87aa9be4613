// Draws a RenderList with SDL, either into a window's SDL_Renderer or
// offscreen into memory (software renderer on a surface: no display, no
// video driver). Both modes share one drawing path, so screenshots taken
// headless look like the window.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/exact_textures.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/changed_region.h"
#include "engine/render/render_list.h"

namespace eng {

class SdlRenderer : public Renderer {
 public:
  // Offscreen; the frame takes the size of each render list drawn.
  explicit SdlRenderer(std::string contentRoot);
  // On a window's renderer (not owned); every draw presents.
  // `drawsIntoWindow`: the renderer draws into the window's own memory,
  // which holds the picture between presents (SDL's software renderer).
  // `keptPictures`: where that renderer keeps the pictures of its first
  // frame for the next run (kept_pictures.h); empty for none.
  SdlRenderer(SDL_Renderer* windowRenderer, std::string contentRoot, bool drawsIntoWindow = false,
              std::string keptPictures = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void draw(const RenderList& list) override;
  // Window: draws only `changed` of the list into the frame it keeps, then
  // shows that frame (a whole region, or no kept frame yet, draws it all).
  // Where the window's memory is the kept frame, only the changed part is
  // drawn and shown. Offscreen the same as draw.
  void drawChanged(const RenderList& list, const ChangedRegion& changed);
  // Makes what drawing `cmd` would make on first use (its picture read and
  // sized, its text laid out in glyphs), without drawing anything: the
  // pictures of a panel not shown yet (RenderSystem::buildAhead).
  void prepare(const DrawCmd& cmd);
  // Reads the pictures these template files name on a worker thread, to
  // be drawn later (where there are threads; software renderers only).
  void readAhead(std::vector<std::string> files);
  bool savePng(const std::string& path, std::string* error) override;
  void imageSize(const std::string& image, int* w, int* h) override;

  // The last frame as RGBA bytes, rows top to bottom: in a window, what it
  // shows. False before the first frame or when the pixels cannot be read.
  bool readPixels(std::vector<uint8_t>* rgba, int* w, int* h, std::string* error = nullptr) override;
  // Drops every cached texture (the window's device was reset).
  void forgetTextures() {
    dropKeptFrame();
    resetCaches();
  }
  // The kept frame's pixels are gone (the window's targets were reset).
  void dropKeptFrame();
  // Draws into the window's own memory (else into a kept frame it copies).
  bool drawsIntoWindow() const { return intoWindow_; }

 private:
  bool ensureOffscreen(int w, int h);
  void resetCaches();
  // `limit`: only these window pixels are drawn (the rest is left as is).
  // Commands [first, end) only; the clear with the first.
  void render(const RenderList& list, const SDL_Rect* limit = nullptr, size_t first = 0, size_t end = SIZE_MAX);
  // Draws `changed` of the list into the current target; the window
  // rectangles that changed.
  std::vector<SDL_Rect> renderChanged(const RenderList& list, const ChangedRegion& changed, int w, int h);
  bool ensureKeptFrame(int w, int h);
  void drawIntoWindow(const RenderList& list, const ChangedRegion& changed);
  void flush(SDL_Texture* texture, const SDL_Rect& clip);
  // An unturned quad as a one-to-one copy (see exact_textures.h): always
  // on software renderers, where the GPU scales only the first frame's
  // images (copiesExact).
  bool copiesExact(const DrawCmd& cmd);
  void copyExact(const DrawCmd& cmd, SDL_Color color, const SDL_Rect& clip);
  // A window's GL renderer: pictures are scaled as they are drawn.
  bool scaledByGpu() const { return !offscreen_ && !intoWindow_; }
  void endFrameCaches();
  // The software renderer's target surface when its pixels can be drawn
  // into directly (engine/backend/sdl/surface_blits.h), else null.
  SDL_Surface* directTarget();

  std::string root_;
  std::string keptPictures_;
  bool offscreen_;
  bool intoWindow_ = false;  // see the constructor
  SDL_Renderer* renderer_ = nullptr;  // owned only offscreen
  SDL_Surface* surface_ = nullptr;    // offscreen target
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ExactTextures> exact_;
  RenderList last_;
  bool drawn_ = false;
  SDL_Texture* kept_ = nullptr;  // window: the frame shown, drawn into piece by piece
  bool keptValid_ = false;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace eng
