/*
 * Works directly on 32-bit surface memory, stepping from row to row by the pitch and checking
 * neither bounds nor format. directFormat tells whether a surface suits the fill. blendFill scales
 * every destination byte by the inverse alpha and adds a constant prepared once per call, while
 * copyOpaque moves whole rows. With SSE2 the fill takes four pixels at a time and leaves the rest
 * of a row to the scalar loop, which gives the same results.
 */
#include "engine/backend/sdl/surface_blits.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// x / 255 rounded down, for x up to 255 * 255, in 16 bits.
inline uint16_t div255(uint16_t x) { return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8); }

uint8_t* rowOf(SDL_Surface* s, int y) { return static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch; }

}  // namespace

bool directFormat(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s ? s->format : nullptr;
  return f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000 && f->Gmask == 0x0000ff00 && f->Bmask == 0x000000ff &&
         (f->Amask == 0 || f->Amask == 0xff000000);
}

void blendFill(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color c) {
  // A channel of 200 at alpha 128 over 50: 200 * 128 / 255 gives 100 and 50 * 127 / 255 gives 24,
  // so 124 is stored.
  const uint16_t a = c.a, keep = static_cast<uint16_t>(255 - a);
  // The colour premultiplied by its alpha, as SDL does before it blends.
  const uint32_t r = div255(static_cast<uint16_t>(c.r * a)), g = div255(static_cast<uint16_t>(c.g * a)),
                 b = div255(static_cast<uint16_t>(c.b * a));
  // No sum overflows its byte: d * (255 - a) / 255 + c * a / 255 <= 255.
  const bool alpha = dst->format->Amask != 0;
  const uint32_t add = (alpha ? uint32_t{a} << 24 : 0) | r << 16 | g << 8 | b;
  const uint32_t mask = alpha ? 0xffffffffu : 0x00ffffffu;  // without alpha, its byte is 0
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    uint8_t* p = rowOf(dst, y) + static_cast<size_t>(rect.x) * 4;
    int x = 0;
#ifdef __SSE2__
    // Four pixels at a time, each channel in 16 bits.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i add4 = _mm_set1_epi32(static_cast<int>(add)), mask4 = _mm_set1_epi32(static_cast<int>(mask));
    auto scale = [&](__m128i v) {
      __m128i m = _mm_mullo_epi16(v, k);
      // The arithmetic of div255 in each lane: the largest product, 65025, plus 1 and 254 is
      // 65280, which still fits 16 unsigned bits.
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
    };
    // A width of 10 takes two passes here and leaves x at 8 for the scalar loop.
    for (; x + 4 <= rect.w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x * 4));
      __m128i lo = scale(_mm_unpacklo_epi8(v, zero)), hi = scale(_mm_unpackhi_epi8(v, zero));
      __m128i out = _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(lo, hi), add4), mask4);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x * 4), out);
    }
#endif
    for (; x < rect.w; ++x) {
      uint32_t px;
      std::memcpy(&px, p + x * 4, 4);
      uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8)
        out |= uint32_t{div255(static_cast<uint16_t>(((px >> shift) & 0xff) * keep))} << shift;
      // One 32-bit addition serves all four channels because no byte carries into the next.
      out = (out + add) & mask;
      std::memcpy(p + x * 4, &out, 4);
    }
  }
}

void copyOpaque(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y) {
  for (int row = 0; row < from.h; ++row) {
    const uint8_t* s = static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(from.y + row) * src->pitch +
                       static_cast<size_t>(from.x) * 4;
    // memcpy requires that the two areas do not overlap.
    std::memcpy(rowOf(dst, y + row) + static_cast<size_t>(x) * 4, s, static_cast<size_t>(from.w) * 4);
  }
}

}  // namespace eng
