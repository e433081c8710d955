/*
 * Asks MobileAds for an interstitial and hands the caller either a ready ad object or an error.
 * Showing goes back through MobileAds with the ad itself.
 */
#include "platform/services/admob_interstitial_ad.h"

#include <utility>

#include "platform/services/mobile_ads.h"

namespace Platform {

void AdMobInterstitialAd::Load(std::string_view adUnitId, const AdMobAdRequest& request,
                               LoadCallback callback) {
  MobileAds::Instance().Load(AdMobFormat::Interstitial, adUnitId, request, "LoadInterstitialAd",
                             [unit = std::string(adUnitId),
                              callback = std::move(callback)](const MobileAds::LoadAnswer& answer) {
                               if (!callback) return;
                               // Stays null when the answer carries no response, so the callback
                               // must test the pointer before using the ad.
                               std::shared_ptr<AdMobInterstitialAd> ad;
                               if (answer.response)
                                 ad = std::make_shared<AdMobInterstitialAd>(unit, *answer.response);
                               callback(std::move(ad), answer.error);
                             });
}

void AdMobInterstitialAd::Show() {
  // shared_from_this needs an ad already owned by a shared_ptr, as Load makes it.
  MobileAds::Instance().Show(shared_from_this(), nullptr);
}

}  // namespace Platform
