#pragma once
// What every full-screen ad of the simulated AdMob SDK has in common: its unit id and response,
// whether it can still be shown, and the full-screen callbacks. An ad shows once. A destroyed ad
// cannot be shown; one already on screen stays until the user closes it and still reports its
// callbacks, its close included.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/services/admob_types.h"

namespace Platform {

class AdMobFullScreenAd : public std::enable_shared_from_this<AdMobFullScreenAd> {
 public:
  enum class State { Loaded, Showing, Shown, Destroyed };

  AdMobFullScreenAd(AdMobFormat format, std::string adUnitId, AdMobResponseInfo response);
  virtual ~AdMobFullScreenAd() = default;
  AdMobFullScreenAd(const AdMobFullScreenAd&) = delete;
  AdMobFullScreenAd& operator=(const AdMobFullScreenAd&) = delete;

  Event<const AdMobAdValue&> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdMobAdError&> OnAdFullScreenContentFailed;

  // Loaded, not yet shown and not destroyed.
  bool CanShowAd() const { return state_ == State::Loaded; }
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  const AdMobResponseInfo& GetResponseInfo() const { return response_; }
  const std::string& GetAdUnitID() const { return adUnitId_; }
  AdMobFormat format() const { return format_; }
  State state() const { return state_; }

  // Used by the SDK while the ad is shown.
  void SetState(State state) { state_ = state; }

 private:
  AdMobFormat format_;
  std::string adUnitId_;
  AdMobResponseInfo response_;
  State state_ = State::Loaded;
  bool destroyed_ = false;
};

}  // namespace Platform
