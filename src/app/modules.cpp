#include "app/modules.h"

#include "engine/audio/audio_system.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace tintrail {

void installModules(eng::Engine& engine) {
  engine.addModule(std::make_unique<eng::AudioSystem>());
  auto physics = std::make_unique<eng::PhysicsModule>(engine);
  // Of overlapping colliders, the one drawn on top is the one a finger hits.
  physics->physics2d().setDrawOrder([](const eng::GameObject& o) { return eng::drawOrderOf(o); });
  engine.addModule(std::move(physics));
  engine.addModule(std::make_unique<eng::RenderSystem>(engine));
}

}  // namespace tintrail
