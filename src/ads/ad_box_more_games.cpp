#include "ads/ad_box_more_games.h"

#include "engine/app/application.h"
#include "engine/content/type_builder.h"
#include "engine/time/time.h"
#include "engine/ui/ui_tweens.h"
#include "settings/settings.h"

void AdBoxMoreGames::awake() {
  if (links.empty()) links = BuildSettings::current().moreGamesLinks;
}

void AdBoxMoreGames::start() {
  current_ad = 0;
  if (game_icon && !game_images.empty()) game_icon->sprite = game_images[0];
  timer = imagechangetimer;
}

void AdBoxMoreGames::update() {
  timer -= eng::Time::unscaledDeltaTime();
  if (changing_) return;
  if (timer >= 0.f) {
    eng::Time::wakeIn(timer);  // nothing on screen counts down: ask for the frame that swaps
    return;
  }
  timer = imagechangetimer;
  if (!game_icon) return;
  changing_ = true;
  eng::Ref<AdBoxMoreGames> self(this);
  eng::tweenImageAlpha(game_icon.get(), 0.f, kFade, true, [self] {
    if (AdBoxMoreGames* box = self.get()) box->swapIcon();
  });
}

void AdBoxMoreGames::swapIcon() {
  ++current_ad;
  if (current_ad >= static_cast<int>(game_images.size())) current_ad = 0;
  eng::Image* icon = game_icon.get();
  if (!icon) {
    changing_ = false;
    return;
  }
  if (!game_images.empty()) icon->sprite = game_images[current_ad];
  eng::Ref<AdBoxMoreGames> self(this);
  // Bookkeeping only: the next change may start once this fade-in is over.
  int id = eng::tweenImageAlpha(icon, 1.f, kFade, true, [self] {
    if (AdBoxMoreGames* box = self.get()) box->changing_ = false;
  });
  if (id == 0) changing_ = false;
}

void AdBoxMoreGames::ClickedAd() {
  if (current_ad >= 0 && current_ad < static_cast<int>(links.size())) eng::App::openUrl(links[current_ad]);
}

void AdBoxMoreGames::bind() {
  eng::Registry::global()
      .add<AdBoxMoreGames>("AdBoxMoreGames")
      .field("game_icon", &AdBoxMoreGames::game_icon)
      .field("links", &AdBoxMoreGames::links)
      .field("game_images", &AdBoxMoreGames::game_images)
      .field("imagechangetimer", &AdBoxMoreGames::imagechangetimer)
      .field("timer", &AdBoxMoreGames::timer)
      .field("current_ad", &AdBoxMoreGames::current_ad)
      .op("ClickedAd", &AdBoxMoreGames::ClickedAd);
}
