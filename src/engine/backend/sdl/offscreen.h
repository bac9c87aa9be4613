// An offscreen renderer (no display needed) behind the backend-neutral
// Renderer interface, for callers that must not see SDL.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_list.h"

namespace eng {
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& contentRoot);
// Writes RGBA bytes (rows top to bottom) as a PNG file.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h, std::string* error);
}
