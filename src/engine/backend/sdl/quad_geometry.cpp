#include "engine/backend/sdl/quad_geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// SDL's software rasteriser works in integers; far-off coordinates would
// overflow there, and nothing that far out is visible anyway.
constexpr float kFar = 16384.f;

float tame(float v) { return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.f; }

Uint8 channel(float v) {
  if (!(v > 0.f)) return 0;  // also NaN
  if (v >= 1.f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.f));
}

void appendCorners(const SDL_Vertex (&v)[4], std::vector<SDL_Vertex>* verts, std::vector<int>* indices) {
  int base = static_cast<int>(verts->size());
  verts->insert(verts->end(), v, v + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) indices->push_back(base + i);
}

}  // namespace

SDL_Color toSdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void appendQuad(const DrawCmd& cmd, SDL_Color color, std::vector<SDL_Vertex>* verts,
                std::vector<int>* indices) {
  float u0 = std::clamp(cmd.u0, 0.f, 1.f), u1 = std::clamp(cmd.u1, 0.f, 1.f);
  float v0 = std::clamp(cmd.v0, 0.f, 1.f), v1 = std::clamp(cmd.v1, 0.f, 1.f);
  float x0 = cmd.w * (u0 - 0.5f), x1 = cmd.w * (u1 - 0.5f);
  float y0 = cmd.h * (v0 - 0.5f), y1 = cmd.h * (v1 - 0.5f);

  // Counter-clockwise on screen with y pointing down.
  float rad = cmd.rotation * 3.14159265358979f / 180.f;
  float c = std::cos(rad), s = std::sin(rad);
  auto corner = [&](float x, float y, float u, float v) {
    SDL_Vertex out;
    out.position = {tame(cmd.cx + x * c + y * s), tame(cmd.cy - x * s + y * c)};
    out.color = color;
    out.tex_coord = {u, v};
    return out;
  };
  SDL_Vertex v[4] = {corner(x0, y0, u0, v0), corner(x1, y0, u1, v0), corner(x1, y1, u1, v1),
                     corner(x0, y1, u0, v1)};
  appendCorners(v, verts, indices);
}

void appendText(const DrawCmd& cmd, int texW, int texH, SDL_Color color, std::vector<SDL_Vertex>* verts,
                std::vector<int>* indices) {
  float left = cmd.cx - cmd.w * 0.5f, top = cmd.cy - cmd.h * 0.5f;
  float x = cmd.alignH == 0 ? left : cmd.alignH == 2 ? left + cmd.w - texW : cmd.cx - texW * 0.5f;
  float y = cmd.alignV == 0 ? top : cmd.alignV == 2 ? top + cmd.h - texH : cmd.cy - texH * 0.5f;
  x = std::round(x);
  y = std::round(y);
  float w = static_cast<float>(texW), h = static_cast<float>(texH);
  auto corner = [&](float px, float py, float u, float v) {
    SDL_Vertex out;
    out.position = {tame(px), tame(py)};
    out.color = color;
    out.tex_coord = {u, v};
    return out;
  };
  SDL_Vertex v[4] = {corner(x, y, 0, 0), corner(x + w, y, 1, 0), corner(x + w, y + h, 1, 1),
                     corner(x, y + h, 0, 1)};
  appendCorners(v, verts, indices);
}

}  // namespace eng
