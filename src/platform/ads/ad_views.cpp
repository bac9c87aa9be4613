#include "platform/ads/ad_views.h"

namespace ads {

namespace {

std::shared_ptr<AdRecord> makeRecord(AdFormat format, const std::string& unitId, AdSize size = {},
                                     AdPosition position = AdPosition::Bottom) {
  if (AdsSdk* sdk = AdsSdk::current()) return sdk->createAd(format, unitId, size, position);
  auto rec = std::make_shared<AdRecord>();  // no SDK: an ad that never loads
  rec->format = format;
  rec->unitId = unitId;
  rec->size = size;
  rec->position = position;
  return rec;
}

template <class F>
void withSdk(F&& f) {
  if (AdsSdk* sdk = AdsSdk::current()) f(*sdk);
}

}  // namespace

void MobileAds::initialize(InitHandler done) { withSdk([&](AdsSdk& s) { s.initialize(std::move(done)); }); }
void MobileAds::setRequestConfiguration(const RequestConfiguration& c) {
  withSdk([&](AdsSdk& s) { s.setRequestConfiguration(c); });
}
void MobileAds::setiOSAppPauseOnBackground(bool pause) {
  withSdk([&](AdsSdk& s) { s.setiOSAppPauseOnBackground(pause); });
}

BannerView::BannerView(const std::string& unitId, AdSize size, AdPosition position)
    : rec_(makeRecord(AdFormat::Banner, unitId, size, position)) {}
void BannerView::loadAd(const AdRequest& r) { withSdk([&](AdsSdk& s) { s.load(rec_, r); }); }
void BannerView::hide() { withSdk([&](AdsSdk& s) { s.hideBanner(rec_); }); }
void BannerView::show() { withSdk([&](AdsSdk& s) { s.showBanner(rec_); }); }
void BannerView::destroy() { withSdk([&](AdsSdk& s) { s.destroy(rec_); }); }

FullScreenAd::FullScreenAd(AdFormat format, const std::string& unitId) : rec_(makeRecord(format, unitId)) {}
void FullScreenAd::loadAd(const AdRequest& r) { withSdk([&](AdsSdk& s) { s.load(rec_, r); }); }
void FullScreenAd::show() { withSdk([&](AdsSdk& s) { s.show(rec_); }); }
void FullScreenAd::destroy() { withSdk([&](AdsSdk& s) { s.destroy(rec_); }); }

void RewardedInterstitialAd::load(const std::string& unitId, const AdRequest& request, Loaded done) {
  AdsSdk* sdk = AdsSdk::current();
  if (!sdk) return;  // no SDK: the load never answers
  sdk->loadRewardedInterstitial(unitId, request,
                                [done = std::move(done)](std::shared_ptr<AdRecord> rec, std::optional<std::string> err) {
                                  if (!done) return;
                                  if (err)
                                    done(nullptr, std::move(err));
                                  else
                                    done(std::make_shared<RewardedInterstitialAd>(std::move(rec)), std::nullopt);
                                });
}
void RewardedInterstitialAd::show(std::function<void(const Reward&)> onReward) {
  // Always a handler, even an empty one: the reward never falls back to
  // the earned-reward event.
  withSdk([&](AdsSdk& s) {
    s.show(rec_, [fn = std::move(onReward)](const Reward& r) {
      if (fn) fn(r);
    });
  });
}
void RewardedInterstitialAd::destroy() { withSdk([&](AdsSdk& s) { s.destroy(rec_); }); }

}  // namespace ads
