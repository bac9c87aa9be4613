// The direct fill and copy give exactly the pixels SDL's software renderer
// gives for the same drawing, in both formats they draw into.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/backend/sdl/surface_blits.h"

using namespace eng;

namespace {

// A surface of noise in `format`; without alpha, its unused byte random too.
SDL_Surface* noise(Uint32 format, int w, int h, unsigned seed) {
  // A fixed seed gives the same noise on each run, so a mismatch can be reproduced. The caller
  // frees the surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = static_cast<Uint32>(rng());
  // The flat index skips the pitch, which works because rows of 32-bit pixels need no padding to
  // reach a four-byte boundary.
  if (format == SDL_PIXELFORMAT_ARGB8888)  // a window's frame is opaque
    for (int i = 0; i < w * h; ++i) static_cast<Uint32*>(s->pixels)[i] |= 0xff000000u;
  return s;
}

// Converting to the surface's own format yields a separate surface with the same colours, which
// the caller frees.
SDL_Surface* copyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

// Differing pixels, the unused byte of a format without alpha left out.
int differing(SDL_Surface* a, SDL_Surface* b) {
  // RGB888 has no alpha mask, so its top byte is dropped: 0x12345678 and 0xff345678 count as equal
  // there, but differ in ARGB8888.
  Uint32 mask = a->format->Amask ? 0xffffffffu : 0x00ffffffu;
  int n = 0;
  for (int i = 0; i < a->w * a->h; ++i)
    n += (static_cast<Uint32*>(a->pixels)[i] & mask) != (static_cast<Uint32*>(b->pixels)[i] & mask);
  return n;
}

const Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

}  // namespace

TEST(SurfaceBlits, BlendFillMatchesSdlsFillForEveryAlphaAndEdge) {
  // Odd widths and a rectangle off the left edge of four-pixel groups.
  const SDL_Rect rects[] = {{0, 0, 37, 9}, {3, 2, 30, 5}, {5, 1, 1, 1}};
  // The alphas take in both ends and their neighbours (0, 1, 254, 255), where a blend's rounding
  // or a shortcut for clear or opaque would show first.
  const SDL_Color colours[] = {{10, 200, 30, 0}, {255, 255, 255, 1}, {0, 0, 0, 128}, {12, 34, 56, 176},
                               {250, 5, 128, 254}, {90, 91, 92, 255}};
  for (Uint32 format : kFormats)
    for (const SDL_Rect& r : rects)
      for (SDL_Color c : colours) {
        SDL_Surface* ours = noise(format, 37, 9, c.a + r.x);
        // Copied before either fill, so both sides blend over the same background.
        SDL_Surface* theirs = copyOf(ours);
        blendFill(ours, r, c);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &r);
        // SDL may queue drawing commands. Without the flush, `theirs` could still hold the bare
        // noise when it is compared.
        SDL_RenderFlush(sdl);
        EXPECT_EQ(differing(ours, theirs), 0) << SDL_GetPixelFormatName(format) << " rect " << r.x << "," << r.y
                                             << " " << r.w << "x" << r.h << " alpha " << int{c.a};
        // The renderer draws into `theirs`, so it goes before the surface does.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
      }
}

TEST(SurfaceBlits, OpaqueCopyMatchesSdlsBlendedCopy) {
  SDL_Surface* picture = noise(SDL_PIXELFORMAT_ARGB8888, 20, 12, 7);  // every pixel opaque
  // An off-centre part with an odd width: columns 3 to 13 and rows 2 to 8 land on columns 5 to 15
  // and rows 6 to 12, so a mixed-up offset or a missed last column shows.
  const SDL_Rect from{3, 2, 11, 7};
  for (Uint32 format : kFormats) {
    SDL_Surface* ours = noise(format, 30, 16, 11);
    SDL_Surface* theirs = copyOf(ours);
    copyOpaque(picture, from, ours, 5, 6);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, picture);
    // Blending at alpha 255 leaves just the source colour, which is why a plain copy can be held
    // to the same pixels.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect to{5, 6, from.w, from.h};
    SDL_RenderCopy(sdl, t, &from, &to);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(differing(ours, theirs), 0) << SDL_GetPixelFormatName(format);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
  }
  SDL_FreeSurface(picture);
}

// ABGR8888 is 32 bits wide too, so the answer has to depend on the channel order and not on the
// depth alone.
TEST(SurfaceBlits, DrawsOnlyIntoThe32BitRgbLayouts) {
  for (auto [format, direct] : std::vector<std::pair<Uint32, bool>>{{SDL_PIXELFORMAT_ARGB8888, true},
                                                                    {SDL_PIXELFORMAT_RGB888, true},
                                                                    {SDL_PIXELFORMAT_ABGR8888, false},
                                                                    {SDL_PIXELFORMAT_RGB565, false}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, SDL_BITSPERPIXEL(format), format);
    EXPECT_EQ(directFormat(s), direct) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(directFormat(nullptr));
}
