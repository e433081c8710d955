#include "platform/services/admob_full_screen_ad.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/services/mobile_ads.h"

namespace Platform {

AdMobFullScreenAd::AdMobFullScreenAd(AdMobFormat format, std::string adUnitId,
                                     AdMobResponseInfo response)
    : format_(format), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

void AdMobFullScreenAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // An ad on screen stays until the user closes it; otherwise it can no longer be shown.
  if (state_ == State::Loaded) state_ = State::Destroyed;
  if (Engine::HasCurrent()) {
    MobileAds::Instance().Record("Destroy",
                                 {{"format", AdMobFormatKey(format_)}, {"adUnitId", adUnitId_}});
  }
}

}  // namespace Platform
