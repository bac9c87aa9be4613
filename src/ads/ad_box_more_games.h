// The more-games box: a small icon that cycles through other games of ours,
// fading between them in real time (also while the game stands still), and
// opens the address of the icon on show when tapped (its button calls
// ClickedAd).
//
// One change takes 0.4 s: 0.2 s fade-out, swap, 0.2 s fade-in. A change that
// falls due while the previous one is still running starts in the first
// frame after it has finished, so an interval shorter than 0.4 s gives
// back-to-back changes that never overlap and never skip an icon.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

void registerAdsComponents();

class AdBoxMoreGames : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static constexpr float kFade = 0.2f;

  void awake() override;
  void start() override;
  void update() override;
  void ClickedAd();

 private:
  friend void registerAdsComponents();
  void swapIcon();

  eng::Ref<eng::Image> game_icon;
  std::vector<std::string> links;  // empty in the scene: the addresses of the settings
  std::vector<eng::SpriteRef> game_images;
  float imagechangetimer = 3.f;
  float timer = 0.f;
  int current_ad = 0;

  bool changing_ = false;  // from a fade-out's start to its fade-in's end
};
