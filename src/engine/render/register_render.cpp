#include "engine/render/register_render.h"

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

void registerRenderComponents() {
  Camera::bind();
  SpriteRenderer::bind();
  LineRenderer::bind();
  ParticleSystem::bind();
}

}  // namespace eng
