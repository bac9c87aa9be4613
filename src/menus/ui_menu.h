// The main menu: coin balance, sound switch, the slide-in of the title and
// the three buttons, the rate pop-up, sharing, the store page, and the
// quit confirmation on the back key.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "progress/player.h"

class UiMenu : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Ref<eng::Text> txt_coins;
  eng::Ref<eng::GameObject> btn_off;
  eng::Ref<eng::GameObject> btn_on;
  eng::Ref<eng::GameObject> exit_panel;
  eng::Ref<eng::GameObject> rate_panel;
  eng::Ref<eng::GameObject> nocoins_panel;
  eng::Ref<eng::GameObject> title;
  eng::Ref<eng::GameObject> play_btn;
  eng::Ref<eng::GameObject> moregames_btn;
  eng::Ref<eng::GameObject> shop_btn;

  static constexpr const char* kShareText =
      "Download Top Tintrail Game For Free, Enjoy And Share With Your Friends And Family ";

  void Play();
  void MoreGames();
  void Share();
  void RateUS();
  void RateYES();
  void RateNO();
  void RateLater();
  void GoToShop();
  void NoThanks();
  void SoundOFF();
  void SoundON();
  void Quit();
  void NoQuit();

  void start() override;
  void update() override;

  // The full share text for a store page address.
  static std::string ShareTextFor(const std::string& storePage);

 private:
  void closeRatePanel();

  bool SoundOn = false;
  Player player;
};
