#include "menus/ui_menu.h"

#include "ads/google_admob_controller.h"
#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/audio/audio_system.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/quit_confirmation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "menus/menu_sound.h"
#include "settings/settings.h"
#include "platform/share/share_sheet.h"

namespace {

eng::RectTransform* rectOf(const eng::Ref<eng::GameObject>& o) {
  return o ? o->getComponent<eng::RectTransform>() : nullptr;
}

std::string storePage() { return tintrail::storePageUrl(); }

}  // namespace

std::string UiMenu::ShareTextFor(const std::string& storePage) {
  return std::string(kShareText) + "\n " + storePage;
}

void UiMenu::start() {
  eng::Log::write("Starttt" + eng::App::dataPath());
  eng::Time::setTimeScale(1.f);
  for (const char* key : {"rate", "tutorial", "sound"})
    if (!eng::Prefs::hasKey(key)) eng::Prefs::setInt(key, 0);

  eng::tweenPivotY(rectOf(title), -0.28f, 0.5f, false);
  eng::tweenPivotX(rectOf(play_btn), 0.5f, 0.9f, false);
  eng::tweenPivotX(rectOf(moregames_btn), 0.5f, 0.9f, false);
  eng::tweenPivotX(rectOf(shop_btn), 0.5f, 0.9f, false);

  menus::PlayBackgroundMusic();
  eng::Scenes::expect("PACKS");  // Play opens it

  player.LoadPLayer();
  if (auto* t = txt_coins.get()) t->text = std::to_string(player.coins);

  int s = eng::Prefs::getInt("sound");
  SoundOn = s == 0;
  if (s != 0) {
    eng::setShown(btn_on, false);
    eng::setShown(btn_off, true);
    eng::AudioListener::setVolume(0.f);
    menus::PlayClick();
  } else {
    eng::setShown(btn_on, true);
    eng::setShown(btn_off, false);
    menus::PlayClick();
    eng::AudioListener::setVolume(1.f);
  }

  if (auto* ads = GoogleAdMobController::Instance()) {
    ads->isBox = false;
    ads->RequestBannerAd();
  }
}

void UiMenu::update() {
  if (!eng::Input::backKeyDown()) return;
  eng::Log::write("PRESSED");
  eng::GameObject* panel = exit_panel.get();
  if (!panel) return;
  eng::quit_confirmation::toggle(*panel, panel->activeSelf());
}

void UiMenu::Play() {
  eng::Scenes::load("PACKS");  // the pack list comes before the level selection
  menus::PlayClick();
}

void UiMenu::MoreGames() { eng::App::openUrl(storePage()); }

void UiMenu::Share() { platform::OpenShareSheet(ShareTextFor(storePage())); }

void UiMenu::RateUS() {
  // The rate pop-up runs in game time, unlike the quit confirmation.
  eng::popIn(rate_panel.get(), false, eng::PopEnd::None);
  menus::PlayClick();
}

void UiMenu::closeRatePanel() { eng::popOut(rate_panel.get(), false, eng::PopEnd::Deactivate); }

void UiMenu::RateYES() {
  eng::App::openUrl(storePage());
  eng::Prefs::setInt("rate", 1);
  menus::PlayClick();
  closeRatePanel();
}

void UiMenu::RateNO() {
  eng::Prefs::setInt("rate", 1);
  menus::PlayClick();
  closeRatePanel();
}

void UiMenu::RateLater() {
  eng::Prefs::setInt("rate", 0);
  menus::PlayClick();
  closeRatePanel();
}

void UiMenu::GoToShop() {
  eng::Scenes::load("SHOP");
  menus::PlayClick();
}

void UiMenu::NoThanks() { eng::popOut(nocoins_panel.get(), true, eng::PopEnd::Deactivate); }

// Named after the button that calls it: the "off" button turns sound on.
void UiMenu::SoundOFF() {
  eng::Prefs::setInt("sound", 0);
  eng::setShown(btn_on, true);
  eng::setShown(btn_off, false);
  eng::AudioListener::setVolume(1.f);
  menus::PlayClick();
}

void UiMenu::SoundON() {
  eng::Prefs::setInt("sound", 1);
  eng::setShown(btn_on, false);
  eng::setShown(btn_off, true);
  eng::AudioListener::setVolume(0.f);
  menus::PlayClick();
}

void UiMenu::Quit() { eng::quit_confirmation::quit(); }

void UiMenu::NoQuit() { eng::quit_confirmation::close(exit_panel.get()); }

void UiMenu::bind() {
  eng::Registry::global()
      .add<UiMenu>("UiMenu")
      .field("txt_coins", &UiMenu::txt_coins)
      .field("btn_off", &UiMenu::btn_off)
      .field("btn_on", &UiMenu::btn_on)
      .field("exit_panel", &UiMenu::exit_panel)
      .field("rate_panel", &UiMenu::rate_panel)
      .field("nocoins_panel", &UiMenu::nocoins_panel)
      .field("SoundOn", &UiMenu::SoundOn)
      .field("title", &UiMenu::title)
      .field("play_btn", &UiMenu::play_btn)
      .field("moregames_btn", &UiMenu::moregames_btn)
      .field("shop_btn", &UiMenu::shop_btn)
      .op("Play", &UiMenu::Play)
      .op("MoreGames", &UiMenu::MoreGames)
      .op("Share", &UiMenu::Share)
      .op("RateUS", &UiMenu::RateUS)
      .op("RateYES", &UiMenu::RateYES)
      .op("RateNO", &UiMenu::RateNO)
      .op("RateLater", &UiMenu::RateLater)
      .op("GoToShop", &UiMenu::GoToShop)
      .op("NoThanks", &UiMenu::NoThanks)
      .op("SoundOFF", &UiMenu::SoundOFF)
      .op("SoundON", &UiMenu::SoundON)
      .op("Quit", &UiMenu::Quit)
      .op("NoQuit", &UiMenu::NoQuit);
}
