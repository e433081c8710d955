#pragma once
// The simulated LevelPlay SDK (IronSource mediation): its start with an app key, consent and
// meta data, integration validation and the test suite, the banner (load, display, hide,
// destroy, top or bottom, fixed and adaptive sizes), the interstitial and the rewarded video,
// which the SDK loads by itself once started and again after each show. Its callbacks carry
// the ad info (serving network, eCPM text, country) or an error with a code and a description,
// and arrive on the main thread in the SDK's turn of the frame after the scripted latency of
// real (unscaled) time, never inside the call that caused them. Every call is recorded in the
// ServiceCallLog; the app key as "<redacted>".
//
// A loaded banner waits for DisplayBanner; once displayed it is drawn at its edge of the screen
// at its size (BannerOverlay), and a tap on it is a click. A shown interstitial or rewarded
// video is a full-screen overlay with a Close button; without a person the script decides when
// the simulated user closes it. One full-screen ad is up at a time, across both ad SDKs.
//
// Script: the "levelplay" section of the ServiceProfile (docs/services-profile.md).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/services/levelplay_types.h"
#include "platform/services/service_call_log.h"
#include "platform/services/timed_deliveries.h"

namespace Platform {

class BannerOverlay;
class LevelPlayAdOverlay;

class LevelPlay final : public EngineSystem {
 public:
  static constexpr std::string_view kService = "levelplay";

  explicit LevelPlay(Engine& engine);
  ~LevelPlay() override;
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  // The running engine's SDK.
  static LevelPlay& Instance();

  // ---- The SDK's global callbacks ----
  Event<> onSdkInitializationCompletedEvent;
  Event<const LevelPlayImpressionData&> onImpressionDataReadyEvent;

  Event<const LevelPlayAdInfo&> onBannerAdLoadedEvent;
  Event<const LevelPlayError&> onBannerAdLoadFailedEvent;
  Event<const LevelPlayAdInfo&> onBannerAdClickedEvent;
  // The banner's landing page opened over the app (after a click) and was dismissed.
  Event<const LevelPlayAdInfo&> onBannerAdScreenPresentedEvent;
  Event<const LevelPlayAdInfo&> onBannerAdScreenDismissedEvent;

  Event<const LevelPlayAdInfo&> onInterstitialAdReadyEvent;
  Event<const LevelPlayError&> onInterstitialAdLoadFailedEvent;
  Event<const LevelPlayAdInfo&> onInterstitialAdOpenedEvent;
  Event<const LevelPlayAdInfo&> onInterstitialAdClickedEvent;
  Event<const LevelPlayAdInfo&> onInterstitialAdClosedEvent;
  Event<const LevelPlayError&, const LevelPlayAdInfo&> onInterstitialAdShowFailedEvent;

  Event<const LevelPlayAdInfo&> onRewardedAdAvailableEvent;
  Event<> onRewardedAdUnavailableEvent;
  Event<const LevelPlayAdInfo&> onRewardedAdOpenedEvent;
  Event<const LevelPlayAdInfo&> onRewardedAdClickedEvent;
  Event<const LevelPlayPlacement&, const LevelPlayAdInfo&> onRewardedAdRewardedEvent;
  Event<const LevelPlayAdInfo&> onRewardedAdClosedEvent;
  Event<const LevelPlayError&, const LevelPlayAdInfo&> onRewardedAdShowFailedEvent;

  // ---- Set-up ----
  void SetConsent(bool consent);
  // None before the first SetConsent.
  std::optional<bool> Consent() const { return consent_; }
  // A later value for the same key replaces the earlier one.
  void SetMetaData(std::string_view key, std::string_view value);
  std::optional<std::string> MetaData(std::string_view key) const;
  void ShouldTrackNetworkState(bool track);
  void ValidateIntegration();
  // Opens the SDK's test suite; only a started SDK opens it.
  void LaunchTestSuite();
  bool IsTestSuiteOpen() const { return testSuiteOpen_; }
  // Completes after the script's "initLatency". An empty key never completes, as with the real
  // SDK, which logs the bad key and stays unstarted. A second call changes nothing.
  void Init(std::string_view appKey);
  bool IsInitialized() const { return initialized_; }
  void OnApplicationPause(bool paused);
  bool IsAppPaused() const { return appPaused_; }

  // ---- Banner ----
  struct Banner {
    LevelPlayBannerSize size = LevelPlayBannerSize::BANNER();
    LevelPlayBannerPosition position = LevelPlayBannerPosition::TOP;
    bool loaded = false;
    bool visible = false;
  };
  // Replaces a banner already loaded; its answer follows after the banner's latency.
  void LoadBanner(const LevelPlayBannerSize& size, LevelPlayBannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  // None before a load and after a destroy.
  const std::optional<Banner>& banner() const { return banner_; }
  // The size the banner takes on the screen, in density-independent pixels: an adaptive banner
  // fills its custom width (or 360, the simulated screen's) at the format's height.
  static std::pair<int, int> ScreenSize(const LevelPlayBannerSize& size);
  // A tap on the displayed banner.
  void ClickBanner();

  // ---- Interstitial ----
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial();

  // ---- Rewarded video (loaded by the SDK itself) ----
  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  void ShowRewardedVideo();

  // ---- The simulated user of a full-screen ad ----
  // The format on screen; none when no LevelPlay ad is up.
  std::optional<LevelPlayFormat> ShowingFormat() const;
  // The overlay's Close button; the callbacks follow in the SDK's turn.
  void CloseShowingAd();
  // A tap on the overlay's ad area.
  void ClickShowingAd();

  void OnAfterRoutines() override;

 private:
  struct Showing {
    LevelPlayFormat format = LevelPlayFormat::Interstitial;
    LevelPlayAdInfo info;
    LevelPlayPlacement placement;
    double videoEnd = 0.0;   // real time the rewarded video ends
    double rewardAt = -1.0;  // negative: no reward will come
    double closeAt = -1.0;   // negative: a person closes it
    bool opened = false;
    bool rewarded = false;
    bool closeRequested = false;
    bool clickRequested = false;
    std::unique_ptr<LevelPlayAdOverlay> overlay;
  };

  void Record(std::string_view name, std::vector<ServiceArg> args = {});
  void Schedule(double delay, std::function<void()> deliver);
  LevelPlayAdInfo AdInfo(LevelPlayFormat format) const;
  // The scripted answer of one load: the ad's info, or the error it fails with.
  struct LoadAnswer {
    std::optional<LevelPlayAdInfo> info;
    LevelPlayError error;
    double latency = 0.0;
  };
  LoadAnswer ScriptedLoad(LevelPlayFormat format);
  void LoadRewarded();
  void StartShowing(LevelPlayFormat format);
  void FailShow(LevelPlayFormat format, LevelPlayError error);
  bool AnotherFullScreenAdIsUp() const;
  void UpdateShowing();
  void FinishShowing();
  void ShowBannerOverlay();
  void ImpressionOf(const LevelPlayAdInfo& info);

  Engine& engine_;
  std::optional<bool> consent_;
  std::vector<std::pair<std::string, std::string>> metaData_;
  bool initStarted_ = false;
  bool initialized_ = false;
  bool testSuiteOpen_ = false;
  bool appPaused_ = false;
  std::optional<Banner> banner_;
  std::uint64_t bannerGeneration_ = 0;  // a newer load or a destroy outdates an older answer
  std::unique_ptr<BannerOverlay> bannerOverlay_;
  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  std::optional<LevelPlayAdInfo> interstitialInfo_;
  bool rewardedLoading_ = false;
  bool rewardedAvailable_ = false;
  std::optional<LevelPlayAdInfo> rewardedInfo_;
  TimedDeliveries pending_;
  std::unique_ptr<Showing> showing_;
};

}  // namespace Platform
