// An offscreen renderer (no display needed) behind the backend-neutral
// Renderer interface, for callers that must not see SDL.
#pragma once
#include <memory>
#include <string>

#include "engine/render/render_list.h"

namespace eng {
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& contentRoot);
}
