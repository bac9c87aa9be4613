// The settings that come with the build, from content/settings.json:
//
//   {"storePageUrl": "https://...", "bannerUnitId": "...", "interstitialUnitId": "...",
//    "rewardedUnitId": "...", "rewardedInterstitialUnitId": "...",
//    "developerTestDeviceId": "...", "requestTestDeviceId": "...", "sampleKeyword": "...",
//    "moreGamesLinks": ["https://...", ...], "interstitials": {...}, "ads": {...}, "hintPrice": 0}
//
// Read once, when the engine's modules are installed, and checked like every
// content file: without the file every setting has its default; an unknown
// key or a value of the wrong type is a content error naming the file, the
// JSON path and the reason (the program exits with code 3). Addresses must
// pass eng::isOpenableAddress, the rule App::openUrl applies.
//
// Adding a setting: a member below with its default, one line in the table
// of keys in settings.cpp (text, address, whole number in a range, ...), and
// the key in content/settings.json.
#pragma once
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/loop/engine.h"
#include "platform/ads/ads_behaviour.h"
#include "settings/interstitial_pacing.h"

struct BuildSettings {
  std::string storePageUrl;  // the game's own page in the app store; "" opens nothing
  std::string bannerUnitId;  // ad unit ids; "" makes the SDK refuse that ad
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string rewardedInterstitialUnitId;
  std::string developerTestDeviceId;
  std::string requestTestDeviceId;
  std::string sampleKeyword;
  std::vector<std::string> moreGamesLinks;  // the more-games box's addresses
  InterstitialPacing interstitials;         // how often one follows a level's end
  ads::AdsBehaviour ads;                    // how the ads stand-in behaves ("ads")
  int hintPrice = 0;  // coins a hint costs; 0: a rewarded video pays for it

  // Reads settings.json of `content`. Throws eng::ContentError.
  static BuildSettings read(const eng::ContentLoader& content);
  // Those of the current engine, or the defaults when it has none.
  static const BuildSettings& current();
};

// Holds an engine's build settings (installed first of its modules).
class SettingsModule : public eng::EngineModule {
 public:
  explicit SettingsModule(BuildSettings s) : settings(std::move(s)) {}
  const BuildSettings settings;
};

namespace tintrail {

// The store page address, or "" with one log line when the build has none.
std::string storePageUrl();

}  // namespace tintrail
