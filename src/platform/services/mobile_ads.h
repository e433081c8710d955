#pragma once
// The simulated AdMob SDK (Google Mobile Ads): its start, the request configuration, the loads
// of every format and the full-screen ad on screen. It answers on the main thread in its own
// turn of the frame, after the scripted latency of real (unscaled) time, so a paused game
// (time scale 0.01) still gets its ads. Every call is recorded in the ServiceCallLog.
//
// A shown full-screen ad is a UI overlay over everything (AdMobAdOverlay) with a Close button;
// a rewarded video counts down to its reward. Without a person the script decides when the
// simulated user closes it.
//
// Script: the "admob" section of the ServiceProfile (docs/services-profile.md).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/admob_types.h"
#include "platform/services/service_call_log.h"
#include "platform/services/timed_deliveries.h"

namespace Platform {

class AdMobAdOverlay;
class AdMobFullScreenAd;

class MobileAds final : public EngineSystem {
 public:
  static constexpr std::string_view kService = "admob";

  explicit MobileAds(Engine& engine);
  ~MobileAds() override;
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // The running engine's SDK.
  static MobileAds& Instance();

  // ---- The SDK's static operations ----
  void SetiOSAppPauseOnBackground(bool pause);
  // The simulation always answers on the main thread; the setting is recorded.
  void SetRaiseAdEventsOnMainThread(bool value);
  void SetRequestConfiguration(const AdMobRequestConfiguration& configuration);
  const AdMobRequestConfiguration& GetRequestConfiguration() const { return configuration_; }
  // Completes after the script's "initLatency"; a second call completes again.
  void Initialize(std::function<void(const AdMobInitializationStatus&)> onComplete);
  bool IsInitialized() const { return initialized_; }
  // Runs the action in the SDK's next turn on the main thread.
  void ExecuteInUpdate(std::function<void()> action);

  // ---- The simulated user ----
  // The full-screen ad on screen; null when none is.
  std::shared_ptr<AdMobFullScreenAd> ShowingAd() const;
  // Closes the ad on screen (the overlay's Close button); the callbacks follow in the SDK's turn.
  void CloseShowingAd();
  // Taps the ad on screen (the overlay's ad area).
  void ClickShowingAd();

  // ---- Used by the ad classes ----
  struct LoadAnswer {
    std::optional<AdMobResponseInfo> response;  // an ad was served
    std::optional<AdMobAdError> error;          // the load failed; neither: a malformed answer
  };
  // Records the call and answers after the format's scripted latency.
  void Load(AdMobFormat format, std::string_view adUnitId, const AdMobAdRequest& request,
            std::string_view callName, std::function<void(const LoadAnswer&)> deliver);
  // Shows a loaded ad; a rewarded ad calls onReward when the user has watched to the end.
  void Show(const std::shared_ptr<AdMobFullScreenAd>& ad,
            std::function<void(const AdMobReward&)> onReward);
  // Runs `deliver` in the SDK's turn once `delay` seconds of real time have passed.
  void Schedule(double delay, std::function<void()> deliver);
  void Record(std::string_view name, std::vector<ServiceArg> args = {});
  // The paid value the script sets for impressions of the format.
  AdMobAdValue PaidValue(AdMobFormat format) const;

  void OnAfterRoutines() override;

 private:
  struct Showing {
    std::shared_ptr<AdMobFullScreenAd> ad;
    std::function<void(const AdMobReward&)> onReward;
    AdMobReward reward;
    double videoEnd = 0.0;   // real time the rewarded video ends
    double rewardAt = -1.0;  // real time of the reward; negative: none will come
    double closeAt = -1.0;   // real time the simulated user closes; negative: a person does
    bool opened = false;
    bool rewarded = false;
    bool closeRequested = false;
    bool clickRequested = false;
    std::unique_ptr<AdMobAdOverlay> overlay;
  };

  void RunDue();
  void UpdateShowing();
  void StartShowing(const std::shared_ptr<AdMobFullScreenAd>& ad,
                    std::function<void(const AdMobReward&)> onReward);
  void FinishShowing();
  void FailShow(const std::shared_ptr<AdMobFullScreenAd>& ad, AdMobAdError error);

  Engine& engine_;
  AdMobRequestConfiguration configuration_;
  bool initialized_ = false;
  std::uint64_t nextResponse_ = 1;
  TimedDeliveries pending_;
  std::unique_ptr<Showing> showing_;
};

}  // namespace Platform
