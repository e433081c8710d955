/*
 * Turns the SDK's generic load answer into a typed app-open ad, and passes that ad back to the SDK
 * to be shown.
 */
#include "platform/services/admob_app_open_ad.h"

#include <utility>

#include "platform/services/mobile_ads.h"

namespace Platform {

void AdMobAppOpenAd::Load(std::string_view adUnitId, const AdMobAdRequest& request,
                          LoadCallback callback) {
  // The callback owns a copy of the unit id, as the caller's view may be gone when the answer
  // arrives.
  MobileAds::Instance().Load(AdMobFormat::AppOpen, adUnitId, request, "LoadAppOpenAd",
                             [unit = std::string(adUnitId),
                              callback = std::move(callback)](const MobileAds::LoadAnswer& answer) {
                               if (!callback) return;
                               std::shared_ptr<AdMobAppOpenAd> ad;
                               if (answer.response)
                                 ad = std::make_shared<AdMobAppOpenAd>(unit, *answer.response);
                               callback(std::move(ad), answer.error);
                             });
}

void AdMobAppOpenAd::Show() {
  // Needs an ad owned by a shared_ptr, as the one Load makes is.
  MobileAds::Instance().Show(shared_from_this(), nullptr);
}

}  // namespace Platform
