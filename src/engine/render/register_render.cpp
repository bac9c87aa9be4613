#include "engine/render/register_render.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

void registerRenderComponents() {
  Registry::global()
      .add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor);
  Registry::global()
      .add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("size", &SpriteRenderer::size)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder);
  Registry::global()
      .add<LineRenderer>("LineRenderer")
      .field("positions", &LineRenderer::positions)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("sortingOrder", &LineRenderer::sortingOrder);
  Registry::global()
      .add<ParticleSystem>("ParticleSystem")
      .field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("rate", &ParticleSystem::rate)
      .field("gravity", &ParticleSystem::gravity)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("fadeOut", &ParticleSystem::fadeOut)
      .field("clearOnStop", &ParticleSystem::clearOnStop)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("sortingOrder", &ParticleSystem::sortingOrder)
      .field("sprite", &ParticleSystem::sprite)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop);
}

}  // namespace eng
