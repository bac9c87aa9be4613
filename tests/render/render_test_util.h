// Shared helpers for the backend tests: a scratch folder and an offscreen
// frame whose pixels can be read back.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/letterbox.h"
#include "scratch_dir.h"

namespace rt {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tol = 3) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
      std::abs(got.a - want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                       << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                       << want.a << ")";
}

// A fresh folder under the system temp dir, removed afterwards.
struct ScratchDir : testing_support::ScratchDir {
  ScratchDir() : testing_support::ScratchDir("tintrail-render") {}
};

// Background used by the frames below: dark, easy to tell from any colour drawn.
inline const eng::Color kClear{0.f, 0.f, 0.f, 1.f};

inline eng::RenderList listOfSize(int w, int h) {
  eng::RenderList l;
  l.width = w;
  l.height = h;
  l.clear = kClear;
  eng::Viewport v = eng::letterbox(w, h);
  l.viewX = static_cast<float>(v.x);
  l.viewY = static_cast<float>(v.y);
  l.viewW = static_cast<float>(v.w);
  l.viewH = static_cast<float>(v.h);
  return l;
}

inline eng::DrawCmd quad(float cx, float cy, float w, float h, eng::Color c, const std::string& image = "") {
  eng::DrawCmd d;
  d.cx = cx;
  d.cy = cy;
  d.w = w;
  d.h = h;
  d.color = c;
  d.image = image;
  return d;
}

class Frame {
 public:
  explicit Frame(eng::SdlRenderer& r) {
    std::string err;
    ok_ = r.readPixels(&px_, &w_, &h_, &err);
    EXPECT_TRUE(ok_) << err;
  }
  int width() const { return w_; }
  int height() const { return h_; }
  Rgba at(int x, int y) const {
    if (!ok_ || x < 0 || y < 0 || x >= w_ || y >= h_) return {-1, -1, -1, -1};
    const uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  bool isBackground(int x, int y) const { return static_cast<bool>(near(at(x, y), {0, 0, 0, 255}, 0)); }

 private:
  std::vector<uint8_t> px_;
  int w_ = 0, h_ = 0;
  bool ok_ = false;
};

// How many pixels of two frames differ at all.
inline int pixelsDiffering(const Frame& a, const Frame& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differ += !near(a.at(x, y), b.at(x, y), 0);
  return differ;
}

// A surface's RGBA pixels, row by row without the pitch's padding.
inline std::vector<uint8_t> pixelsOf(const SDL_Surface* s) {
  std::vector<uint8_t> out;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  return out;
}

}  // namespace rt
