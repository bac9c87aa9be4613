// Two steps of drawing done straight on a software renderer's target
// surface, to the same pixels as SDL's own loops and several times faster
// (SDL blends a flat colour a channel at a time with a division each, and
// copies an opaque picture through its general blender): a flat colour
// blended over a rectangle (a panel's dimmed backdrop over the whole
// screen) and an opaque picture copied (a scene's background).
//
// Both take the surface as it is: queued drawing of the renderer must have
// run first (SDL_RenderFlush), and rectangles are already clipped to it.
#pragma once
#include <SDL.h>

namespace eng {

// A 32-bit surface with red, green and blue at 0x00ff0000, 0x0000ff00 and
// 0x000000ff, with alpha (ARGB8888) or without (RGB888): the formats the
// functions below draw into. Others are left to SDL.
bool directFormat(const SDL_Surface* s);

// What SDL_RenderFillRect does in SDL_BLENDMODE_BLEND: each channel becomes
// c * a / 255 + d * (255 - a) / 255, each division rounded down; without an
// alpha channel the unused byte is 0.
void blendFill(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color color);

// Copies `from` of `src` (ARGB8888, every pixel opaque) to (x, y) of
// `dst`: what SDL's blended copy makes of opaque pixels.
void copyOpaque(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y);

}  // namespace eng
