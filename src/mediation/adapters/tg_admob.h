#pragma once
// The AdMob adapter: the one component that talks to the AdMob SDK. The core adds it to its own
// object, listens to OnNetworkInitializeSuccess and calls Initialize(); the formats then call
// the request, availability and show operations and listen to the parameterless notifications
// below. At most one ad object is held per format and one load is in flight per format; a
// request refused for that reason raises nothing, so a caller that retries on failure never
// stacks a second retry on top of the one it already has pending. Every step is logged with the
// prefix "AdMob: " (source TG). All SDK callbacks arrive on the main thread.
//
// Consent: each ad request carries the user's consent for personalised ads, read from the
// preference key "ConsentState" (no key or 1: consent; anything else: no consent). A refusal
// reaches the SDK as a non-personalised request ("npa" = "1").
//
// A full-screen ad that fails to open its content clears the format's showing state and raises
// the format's closed notification, so the caller resumes and can request the next ad.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mediation/settings/tg_settings.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/services/admob_types.h"

namespace Platform {
class AdMobAppOpenAd;
class AdMobBannerView;
class AdMobInterstitialAd;
class AdMobRewardedAd;
}  // namespace Platform

class TG_AdMob final : public Platform::Component {
  COMPONENT(TG_AdMob, Platform::Component)

 public:
  TG_AdMob();
  ~TG_AdMob() override;

  // ---- Fields, in declaration order ----
  Platform::Event<> OnNetworkInitializeSuccess;

  MirelGames::Tollgate::AdMobAdUnits adUnits;

  std::shared_ptr<Platform::AdMobAppOpenAd> appOpenAd;
  // Lifetime of a loaded app-open ad, in seconds.
  static constexpr double APPOPEN_TIMEOUT = 60.0 * 60.0;
  // Load time plus APPOPEN_TIMEOUT on the engine's real-time clock (seconds); none before a load.
  std::optional<double> appOpenExpireTime;
  bool appOpenShownAtfirstStart = false;  // not used by the adapter
  bool isAppOpenRequestInQueue = false;
  Platform::Event<> OnAppOpenShowEvent;
  Platform::Event<> OnAppOpenLoadSuccessEvent;
  Platform::Event<> OnAppOpenLoadFailedEvent;
  Platform::Event<> OnAppOpenClosedEvent;

  std::shared_ptr<Platform::AdMobBannerView> mrecBannerAd;
  bool isMRECRequestInQueue = false;
  bool isMRECAdShowing = false;
  Platform::AdMobAdPosition mrecPosition = Platform::AdMobAdPosition::Bottom;
  Platform::Event<> OnMRECBannerShowEvent;
  Platform::Event<> OnMRECBannerHideEvent;
  Platform::Event<> OnMRECBannerDestroyEvent;
  Platform::Event<> OnMRECBannerLoadSuccessEvent;
  Platform::Event<> OnMRECBannerLoadFailedEvent;
  Platform::Event<> OnMRECBannerClickedEvent;

  std::shared_ptr<Platform::AdMobBannerView> bannerAd;
  bool isBannerRequestInQueue = false;
  bool isBannerAdShowing = false;
  Platform::Event<> OnBannerShowEvent;
  Platform::Event<> OnBannerHideEvent;
  Platform::Event<> OnBannerDestroyEvent;
  Platform::Event<> OnBannerLoadSuccessEvent;
  Platform::Event<> OnBannerLoadFailedEvent;

  std::shared_ptr<Platform::AdMobInterstitialAd> interstitialAd;
  bool isInterstitialRequestInQueue = false;
  bool isInterstitialAdShowing = false;
  Platform::Event<> OnInterstitialShowEvent;
  Platform::Event<> OnInterstitialCloseEvent;
  Platform::Event<> OnInterstitialLoadSuccessEvent;
  Platform::Event<> OnInterstitialLoadFailedEvent;

  std::shared_ptr<Platform::AdMobRewardedAd> rewardedAd;
  bool isrewardedRequestInQueue = false;
  Platform::Event<> OnRewardedShowEvent;
  Platform::Event<> OnRewardedCloseEvent;
  Platform::Event<> OnRewardedCompleteEvent;
  Platform::Event<> OnRewardedLoadSuccessEvent;
  Platform::Event<> OnRewardedLoadFailedEvent;

  static constexpr std::string_view prefix = "AdMob: ";
  static constexpr std::string_view networkName = "admob";

  // ---- Properties ----
  bool IsMrecRequestInQueue() const { return isMRECRequestInQueue; }
  void SetIsMrecRequestInQueue(bool value) { isMRECRequestInQueue = value; }
  bool IsMRECBannerAdShowing() const { return isMRECAdShowing; }
  void SetIsMRECBannerAdShowing(bool value) { isMRECAdShowing = value; }
  bool IsBannerAdShowing() const { return isBannerAdShowing; }
  void SetIsBannerAdShowing(bool value) { isBannerAdShowing = value; }
  // Held, showable by the SDK, and not past appOpenExpireTime.
  bool IsAppOpenAvailable() const;

  // ---- Operations ----
  void Initialize();

  void RequestAppOpen();
  void ShowAppOpen();

  void RequestInterstitial();
  bool IsInterstitialAvailable() const;
  void ShowInterstitial();

  void RequestRewarded();
  bool IsRewardedAvailable() const;
  void ShowRewarded();

  void RequestMRECBanner();
  bool IsMRECBannerAvailable() const;
  void ShowMRECBanner();
  void HideMRECBanner();
  void DestroyMRECBanner();

  void RequestBanner();
  bool IsBannerAvailable() const;
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  // The paid callbacks of every format end here; forwards to the core.
  void OnAdPaidEvent(const Platform::AdMobAdValue& adValue,
                     const Platform::AdMobResponseInfo& response, std::string_view adType,
                     std::string_view adunitid);
  // Nothing in the system feeds app foreground/background changes here yet.
  void OnAppStateChanged(Platform::AdMobAppState state);

 protected:
  void OnDestroy() override;

 private:
  void SetMRECPosition();
  bool AdsAllowed() const;
  std::string AdsStateText() const;  // "Ads State (True | Ads Removed (False)" tail
  Platform::AdMobAdRequest NewRequest() const;

  void OnAppOpenLoaded(std::shared_ptr<Platform::AdMobAppOpenAd> ad,
                       const std::optional<Platform::AdMobAdError>& error);
  void OnInterstitialLoaded(std::shared_ptr<Platform::AdMobInterstitialAd> ad,
                            const std::optional<Platform::AdMobAdError>& error);
  void OnRewardedLoaded(std::shared_ptr<Platform::AdMobRewardedAd> ad,
                        const std::optional<Platform::AdMobAdError>& error);
  void AttachAppOpenCallbacks(Platform::AdMobAppOpenAd& ad);
  void AttachInterstitialCallbacks(Platform::AdMobInterstitialAd& ad);
  void AttachRewardedCallbacks(Platform::AdMobRewardedAd& ad);
  void AttachMRECCallbacks(Platform::AdMobBannerView& view);
  void AttachBannerCallbacks(Platform::AdMobBannerView& view);
};
