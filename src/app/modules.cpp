#include "app/modules.h"

#include "level/level_rules.h"

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_text_metrics.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_module.h"
#include "platform/ads/ads_module.h"
#include "settings/settings.h"

namespace tintrail {

void installModules(eng::Engine& engine) {
  // UI texts are laid out with the metrics of the fonts they are drawn with.
  static eng::SdlTextMetrics fontMetrics;
  if (fontMetrics.ready()) eng::TextMetrics::setCurrent(&fontMetrics);
  // The build settings first: everything after may read them.
  auto settings = std::make_unique<SettingsModule>(BuildSettings::read(engine.content));
  const BuildSettings& built = settings->settings;
  engine.addModule(std::move(settings));
  addLevelRulesCheck(engine.content);
  engine.addModule(std::make_unique<eng::AudioSystem>());
  // Before the UI: a full-screen ad or a banner takes the touch that lands on it.
  auto adsModule = std::make_unique<ads::AdsModule>(engine, built.ads, eng::App::seedValue());
  ads::AdsModule* adsView = adsModule.get();
  engine.addModule(std::move(adsModule));
  auto physics = std::make_unique<eng::PhysicsModule>(engine);
  // Of overlapping colliders, the one drawn on top is the one a finger hits.
  physics->physics2d().setDrawOrder([](const eng::GameObject& o) { return eng::drawOrderOf(o); });
  engine.addModule(std::move(physics));
  auto render = std::make_unique<eng::RenderSystem>(engine);
  // What the ads SDK shows covers the game, as a platform view would.
  render->addOverlay([adsView](eng::RenderList& list) { adsView->drawOverlay(list); });
  engine.addModule(std::move(render));
  engine.addModule(std::make_unique<eng::UiModule>(engine));
}

}  // namespace tintrail
