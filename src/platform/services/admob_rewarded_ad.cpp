/*
 * Loads rewarded ads through MobileAds and passes the reward callback on when one is shown. The
 * answer becomes an ad object only if it holds a response.
 */
#include "platform/services/admob_rewarded_ad.h"

#include <utility>

#include "platform/services/mobile_ads.h"

namespace Platform {

void AdMobRewardedAd::Load(std::string_view adUnitId, const AdMobAdRequest& request,
                           LoadCallback callback) {
  // The lambda copies the unit id into a string because the answer comes later, when the caller's
  // string_view may no longer point at live text.
  MobileAds::Instance().Load(AdMobFormat::Rewarded, adUnitId, request, "LoadRewardedAd",
                             [unit = std::string(adUnitId),
                              callback = std::move(callback)](const MobileAds::LoadAnswer& answer) {
                               if (!callback) return;
                               std::shared_ptr<AdMobRewardedAd> ad;
                               if (answer.response)
                                 ad = std::make_shared<AdMobRewardedAd>(unit, *answer.response);
                               // On failure the ad is null and answer.error is passed along.
                               callback(std::move(ad), answer.error);
                             });
}

void AdMobRewardedAd::Show(std::function<void(const AdMobReward&)> userRewardEarnedCallback) {
  MobileAds::Instance().Show(shared_from_this(), std::move(userRewardEarnedCallback));
}

}  // namespace Platform
