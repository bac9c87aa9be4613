// Turns draw commands into triangles for SDL_RenderGeometry.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/render_list.h"

namespace eng {

SDL_Color toSdlColor(const Color& c);

// Two triangles for a quad command: the (u0,v0)-(u1,v1) part of its
// rectangle, rotated about the centre, with matching texture coordinates.
void appendQuad(const DrawCmd& cmd, SDL_Color color, std::vector<SDL_Vertex>* verts,
                std::vector<int>* indices);

// An axis-aligned texture of texW x texH pixels placed in a text command's
// rectangle by its alignment, snapped to whole pixels so glyphs stay sharp.
void appendText(const DrawCmd& cmd, int texW, int texH, SDL_Color color, std::vector<SDL_Vertex>* verts,
                std::vector<int>* indices);

}  // namespace eng
