#pragma once
// A rewarded video of the simulated AdMob SDK: the reward comes only when the user has watched
// it to the end.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/admob_full_screen_ad.h"

namespace Platform {

class AdMobRewardedAd final : public AdMobFullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<AdMobRewardedAd>, const std::optional<AdMobAdError>&)>;

  AdMobRewardedAd(std::string adUnitId, AdMobResponseInfo response)
      : AdMobFullScreenAd(AdMobFormat::Rewarded, std::move(adUnitId), std::move(response)) {}

  // Answers with the ad or with an error, on the main thread after the scripted latency.
  static void Load(std::string_view adUnitId, const AdMobAdRequest& request, LoadCallback callback);
  // userRewardEarnedCallback runs when the video has played to the end, before the close.
  void Show(std::function<void(const AdMobReward&)> userRewardEarnedCallback);
};

}  // namespace Platform
