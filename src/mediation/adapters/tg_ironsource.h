#pragma once
// The IronSource / LevelPlay adapter: the component that talks to the LevelPlay mediation SDK,
// the network MEDIATION of the core. The core adds it to its own object once a mediation key
// is known and calls Initialize(key); before the SDK starts it passes on the consent state and
// the child-protection meta data. It listens to the SDK's global callbacks while it exists,
// keeps availability flags per format, logs each callback with the serving network, eCPM and
// country, and raises its own parameterless notifications. It serves banners, interstitials and
// rewarded videos (no app open, no MREC). All messages go to the shared logger (source TG).
//
// A show that fails is treated as a close: the interstitial raises OnInterstitialCloseEvent and
// the rewarded video OnRewardedCloseEvent, so the core resumes background ads and requests the
// next one. A rewarded video closed before its reward raises OnRewardedCloseEvent too.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/services/levelplay_types.h"

class TG_IronSource final : public Platform::Component {
  COMPONENT(TG_IronSource, Platform::Component)

 public:
  TG_IronSource();
  ~TG_IronSource() override;

  // ---- Fields, in declaration order ----
  bool isInitialized = false;
  Platform::Event<> OnNetworkInitializeSuccess;

  bool isBannerRequestInQueue = false;
  bool isBannerAvailable = false;
  bool isBannerAdShowing = false;
  Platform::Event<> OnBannerShowEvent;
  Platform::Event<> OnBannerHideEvent;
  Platform::Event<> OnBannerDestroyEvent;
  Platform::Event<> OnBannerLoadSuccess;
  Platform::Event<> OnBannerLoadFailed;

  bool isInterstitialRequestInQueue = false;
  bool isInterstitialAvailable = false;
  Platform::Event<> OnInterstitialShowEvent;
  Platform::Event<> OnInterstitialCloseEvent;
  Platform::Event<> OnInterstitialLoadSuccessEvent;
  Platform::Event<> OnInterstitialLoadFailedEvent;

  bool isRewardedRequestInQueue = false;  // cleared by availability changes; nothing sets it
  Platform::Event<> OnRewardedShowEvent;
  Platform::Event<> OnRewardedCloseEvent;
  Platform::Event<> OnRewardedCompleteEvent;
  Platform::Event<> OnRewardedLoadSuccessEvent;
  Platform::Event<> OnRewardedLoadFailedEvent;

  // Seconds; the delay of the adapter's own delayed re-requests, which nothing starts.
  float requestDelay = 5.0f;

  // ---- Properties ----
  bool IsBannerRequestInQueue() const { return isBannerRequestInQueue; }
  void SetIsBannerRequestInQueue(bool value) { isBannerRequestInQueue = value; }
  bool IsBannerAvailable() const { return isBannerAvailable; }
  void SetIsBannerAvailable(bool value) { isBannerAvailable = value; }
  bool IsBannerAdShowing() const { return isBannerAdShowing; }
  void SetIsBannerAdShowing(bool value) { isBannerAdShowing = value; }
  bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
  void SetIsInterstitialAvailable(bool value) { isInterstitialAvailable = value; }

  // ---- Operations ----
  void Initialize(std::string_view key);

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  void RequestInterstitial();
  // Shows after TGSettings' AdDelay (real time); a second call while one waits is refused.
  void ShowInterstitial();

  bool IsRewardedAvailable() const;
  void ShowRewardedVideo();

  // The app's pause and resume; passed to the SDK once it has started.
  void OnApplicationPause(bool isPaused);

  // The child-protection meta data, in the order the SDK is given it.
  static std::vector<std::pair<std::string, std::string>> ChildProtectionMetaData(
      bool childDirected);
  // The key as the log shows it: its first four characters, the rest masked.
  static std::string MaskedKey(std::string_view key);

 protected:
  void OnDestroy() override;

 private:
  void SubscribeFormatCallbacks();
  void OnSdkInitialized();
  Platform::Routine DelayedInterstitialShow();

  void OnBannerLoaded(const Platform::LevelPlayAdInfo& info);
  void OnBannerPresented(const Platform::LevelPlayAdInfo& info);
  void OnBannerFailed(const Platform::LevelPlayError& error);
  void OnInterstitialReady(const Platform::LevelPlayAdInfo& info);
  void OnInterstitialFailed(const Platform::LevelPlayError& error);
  void OnInterstitialOpened(const Platform::LevelPlayAdInfo& info);
  void OnInterstitialClosed(const Platform::LevelPlayAdInfo& info);
  void OnInterstitialShowFailed(const Platform::LevelPlayError& error);
  void OnRewardedAvailable(const Platform::LevelPlayAdInfo& info);
  void OnRewardedUnavailable();
  void OnRewardedOpened(const Platform::LevelPlayAdInfo& info);
  void OnRewardedEarned(const Platform::LevelPlayAdInfo& info);
  void OnRewardedClosed();
  void OnRewardedShowFailed(const Platform::LevelPlayError& error);

  std::vector<Platform::Subscription> sdkCallbacks_;
  Platform::Subscription initCallback_;
  bool interstitialShowPending_ = false;  // the AdDelay wait of a show is under way
  bool rewardedEarned_ = false;           // the video on screen has paid its reward
};
