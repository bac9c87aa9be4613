// What a frame draws, in window pixels (origin top-left, y down), in order.
// The engine fills it from cameras, sprites, lines, particles and the UI;
// a backend (window or offscreen) draws it. Both backends draw the same list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct DrawCmd {
  enum Kind { Quad, Text };
  Kind kind = Quad;

  // Quad: a rectangle centred on (cx, cy), w x h pixels, rotated by
  // rotation degrees (counter-clockwise on screen) about its centre.
  float cx = 0, cy = 0, w = 0, h = 0;
  float rotation = 0;
  // Image to draw: a PNG path relative to the content folder, or a built-in
  // shape ("builtin:square", "builtin:circle", "builtin:ring",
  // "builtin:rounded"); empty draws a flat colour.
  std::string image;
  // Part of the image to draw, as fractions (0..1, y down); the quad covers
  // only the matching part of the rectangle (used for fill amounts).
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Color color;  // multiplies the image (alpha included)

  // Text: string drawn in the rectangle (cx, cy, w, h, no rotation).
  std::string text;     // UTF-8
  std::string font;     // font file path; empty: the default font
  float fontPx = 32;    // glyph size in window pixels
  int alignH = 1;       // 0 left, 1 centre, 2 right
  int alignV = 1;       // 0 top, 1 middle, 2 bottom
  bool bold = false;    // the bold face of the font

  // Optional clip rectangle in window pixels (scroll views); w <= 0: none.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  // Drawn to the window's edges, past the game area (engine/render/backdrop.h);
  // everything else is clipped to the game area.
  bool backdrop = false;

  bool operator==(const DrawCmd&) const = default;
};

struct RenderList {
  int width = 540, height = 960;  // window size in pixels
  Color clear{0.1f, 0.1f, 0.12f, 1.f};  // the whole window, game area and around it
  // Letterbox: the 9:16 viewport inside the window, in window pixels.
  float viewX = 0, viewY = 0, viewW = 540, viewH = 960;
  std::vector<DrawCmd> cmds;

  // The same picture: a window need not present it again.
  bool operator==(const RenderList&) const = default;
};

// A backend's drawing side.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(const RenderList& list) = 0;
  // Writes the last drawn frame as PNG; false with a reason on failure.
  virtual bool savePng(const std::string& path, std::string* error) = 0;
  // Size of a PNG image in pixels (0,0 if it cannot be read).
  virtual void imageSize(const std::string& image, int* w, int* h) = 0;
  // The last drawn frame as RGBA bytes, rows top to bottom.
  virtual bool readPixels(std::vector<uint8_t>* rgba, int* w, int* h, std::string* error = nullptr) = 0;
};

}  // namespace eng
