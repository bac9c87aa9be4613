// The game-facing ad objects of the stand-in SDK. Each wraps one ad that the
// SDK knows by id; every call queues a command for the SDK thread and returns
// at once. Events are reported on the SDK thread. With no SDK running (no
// ads module), the objects exist but never load: the game plays on without.
//
// A handle going away does not destroy its ad (as with a real SDK's native
// view); call destroy() for that.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_sdk.h"

namespace ads {

class MobileAds {
 public:
  static void initialize(InitHandler done);
  static void setRequestConfiguration(const RequestConfiguration& c);
  static void setiOSAppPauseOnBackground(bool pause);
};

class BannerView {
 public:
  BannerView(const std::string& unitId, AdSize size, AdPosition position);
  AdEvents& events() { return rec_->events; }  // loaded, failedToLoad, opening, closed, leavingApplication
  void loadAd(const AdRequest& request);
  void hide();
  void show();
  void destroy();
  int id() const { return rec_->id; }

 private:
  std::shared_ptr<AdRecord> rec_;
};

// An ad that covers the screen once loaded and shown: the interstitial and
// the rewarded video differ only in their format (and so their events).
class FullScreenAd {
 public:
  AdEvents& events() { return rec_->events; }
  void loadAd(const AdRequest& request);
  bool isLoaded() const { return rec_->loaded; }
  void show();
  void destroy();
  int id() const { return rec_->id; }

 protected:
  FullScreenAd(AdFormat format, const std::string& unitId);

 private:
  std::shared_ptr<AdRecord> rec_;
};

// Events: loaded, failedToLoad, opening, closed, leavingApplication.
class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(const std::string& unitId) : FullScreenAd(AdFormat::Interstitial, unitId) {}
};

// Events: loaded, failedToLoad, opening, failedToShow, earnedReward, closed.
class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(const std::string& unitId) : FullScreenAd(AdFormat::Rewarded, unitId) {}
};

class RewardedInterstitialAd {
 public:
  // Receives the ad, or none and the error text (which may be empty).
  using Loaded = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<std::string>)>;
  static void load(const std::string& unitId, const AdRequest& request, Loaded done);

  Signal<>& onAdDidDismissFullScreenContent() { return rec_->events.closed; }
  Signal<std::string>& onAdFailedToPresentFullScreenContent() { return rec_->events.failedToShow; }
  // The reward goes to `onReward` (on the SDK thread).
  void show(std::function<void(const Reward&)> onReward);
  void destroy();
  int id() const { return rec_->id; }

  explicit RewardedInterstitialAd(std::shared_ptr<AdRecord> rec) : rec_(std::move(rec)) {}

 private:
  std::shared_ptr<AdRecord> rec_;
};

}  // namespace ads
