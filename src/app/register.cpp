#include "app/register.h"

#include "ads/register_ads.h"
#include "demo/demo_components.h"
#include "engine/audio/register_audio.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"
#include "hint/register_hint.h"
#include "level/register_level.h"
#include "level_ui/register_level_ui.h"
#include "menus/register_menus.h"
#include "progress/register_progress.h"

namespace tintrail {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::registerAudioComponents();
  eng::registerPhysicsComponents();
  eng::registerRenderComponents();
  eng::registerUiComponents();
  registerLevelComponents();
  registerLevelUiComponents();
  registerMenuComponents();
  registerProgressComponents();
  registerAdsComponents();
  registerHintComponents();
  demo::registerDemoComponents();
}

}  // namespace tintrail
