#pragma once
// An app-open ad of the simulated AdMob SDK.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/admob_full_screen_ad.h"

namespace Platform {

class AdMobAppOpenAd final : public AdMobFullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<AdMobAppOpenAd>, const std::optional<AdMobAdError>&)>;

  AdMobAppOpenAd(std::string adUnitId, AdMobResponseInfo response)
      : AdMobFullScreenAd(AdMobFormat::AppOpen, std::move(adUnitId), std::move(response)) {}

  // Answers with the ad or with an error, on the main thread after the scripted latency.
  static void Load(std::string_view adUnitId, const AdMobAdRequest& request, LoadCallback callback);
  void Show();
};

}  // namespace Platform
