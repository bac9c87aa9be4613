// Registers the drawing components (Camera, SpriteRenderer, LineRenderer,
// ParticleSystem) in the component registry.
#pragma once

namespace eng {
void registerRenderComponents();
}
