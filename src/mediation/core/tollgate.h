#pragma once
// The one object through which the game uses advertising: a persistent scene singleton. It runs
// privacy consent first, then applies the server's ad configuration to TGSettings, chooses the
// mediation key, starts analytics and the ad networks on its own object, counts the networks
// that report ready, and then requests the first app-open ad. It walks the network priority
// list of TGSettings for the full-screen formats (app open, interstitial, rewarded) with
// exponential back-off, holds background ads while a full-screen ad is up and never asks for a
// second one meanwhile, serves banners from the mediation network and MRECs from AdMob, and
// forwards analytics events. All messages go to the shared logger with the prefix "Tollgate: ".
//
// While it exists it registers the framework's view of it (MediationCore) and the project
// initializer's (MediationStartup).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/services/admob_types.h"
#include "platform/services/levelplay_types.h"
#include "shared/enums.h"
#include "shared/project_records.h"
#include "shared/singleton_persistent.h"

class TG_PrivacyConsent;
class TG_GameAnalytics;
class TG_AdMob;
class TG_AppTracking;
class TG_IronSource;
class TG_AppLovin;
class TG_MirelAds;

namespace MirelGames::Tollgate {
class TollgateLinks;
}

class Tollgate final : public SingletonPersistent<Tollgate> {
  COMPONENT(Tollgate, SingletonPersistent<Tollgate>)

 public:
  using Networks = MirelGames::Shared::Networks;
  using AdConfigList = std::optional<std::vector<MirelGames::Shared::AdConfig>>;
  using CampaignList = std::optional<std::vector<MirelGames::Shared::CampaignData>>;

  static constexpr std::string_view LoaderResourcePath =
      "MirelGames/Tollgate/Loader/Prefabs/Loader (";
  static constexpr std::string_view ConsentStateKey = "ConsentState";
  // The mediation network's published demo app keys, used in test mode.
  static constexpr std::string_view DemoMediationKeyApple = "8545d445";
  static constexpr std::string_view DemoMediationKeyAndroid = "85460dcd";

  Tollgate();
  ~Tollgate() override;

  // ---- The declared callback types of the public events ----
  using OnNetworksInitialize = Platform::Event<>::Callback;
  using OnNetworksInitializeFail = Platform::Event<>::Callback;
  using OnAppOpenShow = Platform::Event<>::Callback;
  using OnAppOpenLoadFailed = Platform::Event<>::Callback;
  using OnAppOpenClosed = Platform::Event<>::Callback;
  using OnBannerAdLoadSuccess = Platform::Event<>::Callback;
  using OnBannerAdLoadFailed = Platform::Event<>::Callback;
  using OnBannerAdShow = Platform::Event<>::Callback;
  using OnBannerAdHide = Platform::Event<>::Callback;
  using OnMRECBannerAdLoadSuccess = Platform::Event<>::Callback;
  using OnMRECBannerAdLoadFailed = Platform::Event<>::Callback;
  using OnMRECBannerAdShow = Platform::Event<>::Callback;
  using OnMRECBannerAdHide = Platform::Event<>::Callback;
  using OnMRECBannerAdClicked = Platform::Event<>::Callback;
  using OnMRECBannerAdDestroy = Platform::Event<>::Callback;
  using OnInterstitialAdLoadSuccess = Platform::Event<>::Callback;
  using OnInterstitialAdLoadFailed = Platform::Event<>::Callback;
  using OnInterstitialAdShown = Platform::Event<>::Callback;
  using OnInterstitialAdClosed = Platform::Event<>::Callback;
  using OnRewardedVideoLoadSuccess = Platform::Event<>::Callback;
  using OnRewardedVideoLoadFailed = Platform::Event<>::Callback;
  using OnRewardedVideoOpen = Platform::Event<>::Callback;
  using OnRewardedVideoComplete = Platform::Event<>::Callback;
  using OnSpotlightAdLoadSuccess = Platform::Event<>::Callback;
  using OnSpotlightAdShown = Platform::Event<>::Callback;
  using OnSpotlightAdHide = Platform::Event<>::Callback;

  // ---- Public notification events ----
  static inline Platform::Event<> OnNetworksInitializeEvent;
  static inline Platform::Event<> OnNetworksInitializeFailEvent;  // never raised
  static inline Platform::Event<> OnAppOpenLoadSuccessEvent;
  static inline Platform::Event<> OnAppOpenShowEvent;
  static inline Platform::Event<> OnAppOpenLoadFailedEvent;
  static inline Platform::Event<> OnAppOpenClosedEvent;
  static inline Platform::Event<> OnBannerAdLoadSuccessEvent;
  static inline Platform::Event<> OnBannerAdLoadFailedEvent;
  static inline Platform::Event<> OnBannerAdShowEvent;
  static inline Platform::Event<> OnBannerAdHideEvent;
  static inline Platform::Event<> OnBannerAdDestroyEvent;
  static inline Platform::Event<> OnMRECBannerAdLoadSuccessEvent;
  static inline Platform::Event<> OnMRECBannerAdLoadFailedEvent;
  static inline Platform::Event<> OnMRECBannerAdShowEvent;
  static inline Platform::Event<> OnMRECBannerAdHideEvent;
  static inline Platform::Event<> OnMRECBannerAdClickedEvent;
  static inline Platform::Event<> OnMRECBannerAdDestroyEvent;
  static inline Platform::Event<> OnInterstitialAdLoadSuccessEvent;
  static inline Platform::Event<> OnInterstitialAdLoadFailedEvent;
  static inline Platform::Event<> OnInterstitialAdShownEvent;
  static inline Platform::Event<> OnInterstitialAdClosedEvent;
  static inline Platform::Event<> OnRewardedVideoLoadSuccessEvent;
  static inline Platform::Event<> OnRewardedVideoLoadFailedEvent;
  static inline Platform::Event<> OnRewardedVideoOpenEvent;
  // The game grants the reward here, and only here.
  static inline Platform::Event<> OnRewardedVideoCompleteEvent;
  // A rewarded show found no video at any index, or the video was closed before its end.
  static inline Platform::Event<> OnRewardedVideoFailedEvent;
  static inline Platform::Event<> OnSpotlightAdLoadSuccessEvent;
  static inline Platform::Event<> OnSpotlightAdShownEvent;
  static inline Platform::Event<> OnSpotlightAdHideEvent;

  // ---- Start-up and state ----
  void Initialize(AdConfigList config, CampaignList campaign);
  bool IsInitialized() const { return isInitiated && isInitialized; }
  void NetworkInitialized();
  void SetGDPRConsentState();
  bool GetConsentState() const { return ConsentState; }
  void SetConsentState(bool value) { ConsentState = value; }
  bool IsConsentRequired() const;
  void ShowConsentDialogue();
  std::optional<std::string> GetTCFConsentString() const;
  void ToggleAppOpenLoader(bool state);
  // Holds app-open ads; also cancels a resume that was still waiting, so it cannot clear this
  // newer pause.
  void PauseBackgroundAds();
  // Clears the pause 2 seconds of real time from now (unless paused again meanwhile).
  void ResumeBackgroundAds();
  Platform::Routine ResumeAdsRoutine();
  bool IsBackgroundAdsPaused() const { return pauseBackgroundAds; }
  void SpotlightAdLoaded();
  void SpotlightAdShown();
  void SpotlightAdHidden();
  // Nothing feeds app foreground and background changes here yet.
  void OnAppStateChange(Platform::AdMobAppState state);
  // Paid impressions reach the core and go no further.
  void GoogleMobileAdsImpressionDataEvent(const Platform::AdMobAdValue& impressionData,
                                          const Platform::AdMobResponseInfo& responseInfo,
                                          std::string_view adType, std::string_view adunit);
  void IronsourceImpressionDataEvent(const Platform::LevelPlayImpressionData& impressionData);
  void OnAppTrackingComplete(std::int32_t state);
  void RequestAds();

  TG_AdMob* AdMob() const;
  void SetAdMob(TG_AdMob* admob);
  const CampaignList& CampaignsData() const { return campaignsData; }
  void SetCampaignsData(CampaignList campaigns) { campaignsData = std::move(campaigns); }

  // ---- Full-screen formats ----
  void RequestAppOpen(std::int32_t priorityIndex);
  bool IsAppOpenAvailable(std::int32_t priorityIndex);
  void ShowAppOpen(std::int32_t priorityIndex, bool checkAds);
  void RequestInterstitial();
  bool IsInterstitialAvailable(Networks network);
  void ShowInterstitial(std::string_view placementName, Networks placementNetwork,
                        std::int32_t priorityIndex);
  void RequestRewarded(std::int32_t priorityIndex);
  bool IsRewardedVideoAvailable(std::int32_t priorityIndex);
  void ShowRewardedVideo(std::string_view placementName, std::int32_t priorityIndex);

  // ---- Banner (mediation network) and MREC (AdMob) ----
  void RequestBanner(std::int32_t priorityIndex);
  bool IsBannerAvailable(std::int32_t priorityIndex);
  bool IsBannerShowing() const;
  void ShowBanner(std::int32_t priorityIndex);
  void HideBanner();
  void DestroyBanner();
  // Loads nothing: an MREC loads when it is first shown.
  void RequestMRECBanner(std::int32_t priorityIndex);
  bool IsMRECBannerAvailable(std::int32_t priorityIndex);
  bool IsMRECBannerShowing() const;
  // Shows the loaded MREC, or loads one that shows when it has loaded.
  void ShowMRECBanner(std::int32_t priorityIndex);
  void HideMRECBanner();
  void DestroyMRECBanner();

  // ---- House video ----
  // The house video: handed to the house-ad module, which prepares one when none is ready.
  bool IsSpotlightAdAvailable();
  void ShowSpotlightAd();
  void HideSpotlightAd();

  // ---- Analytics forwarders ----
  void PlayButtonEvent();
  void ShopOpenEvent();
  void ShopExitEvent();
  void UnlockAllPanelOpenEvent();
  void UnlockAllPanelCloseEvent();
  void GamePauseEvent();
  void GameResumeEvent();
  void GenericDesignEvent(std::string_view EventName);
  void GenericProgressionStart(std::string_view eventName);
  void GenericProgressionComplete(std::string_view eventName);
  void GenericProgressionFail(std::string_view eventName);
  void ProgressionStart(std::string_view EventName, std::int32_t Index);
  void ProgressionComplete(std::string_view EventName, std::int32_t Index);
  void ProgressionFail(std::string_view EventName, std::int32_t Index);
  void ResourceAddedEvent(std::string_view Currency, float Amount, std::string_view ResourceType,
                          std::string_view ItemId);
  void ResourceSpentEvent(std::string_view Currency, float Amount, std::string_view ResourceType,
                          std::string_view ItemId);
  void MirelAdDisplayed(std::string_view appName);
  void MirelAdClicked(std::string_view appName);

  // The back-off for a count of failed passes: 2^min(6, n) seconds.
  static double BackOffDelay(std::int32_t attempt);

  // ---- Fields, in declaration order (read by the consent component and by tests) ----
  std::string MED_KEY;
  bool ConsentState = false;
  bool isInitiated = false;
  bool isInitialized = false;
  float adTimer = 0.0f;
  Platform::Ref<TG_PrivacyConsent> _Privacy;
  Platform::Ref<TG_AppTracking> _AppTracking;  // never filled on Android
  Platform::Ref<TG_IronSource> _IronSource;    // the mediation network's adapter
  Platform::Ref<TG_AppLovin> _AppLovin;        // never filled
  Platform::Ref<TG_AdMob> _AdMob;
  Platform::Ref<TG_MirelAds> _MirelAds;  // the house-ad module, when built in
  Platform::Ref<TG_GameAnalytics> _GameAnalytics;
  std::int32_t maxNetworks = 0;
  std::int32_t networkCounter = 0;
  std::int32_t appOpenPriorityIndex = 0;
  std::int32_t appOpenRetryAttempt = 0;
  std::int32_t bannerPriorityIndex = 0;
  std::int32_t bannerRetryAttempt = 0;
  std::int32_t mrecPriorityIndex = 0;
  std::int32_t mrecRetryAttempt = 0;
  std::int32_t interstitialPriorityIndex = 0;  // never written
  std::int32_t interstitialRetryAttempt = 0;
  std::int32_t rewardedPriorityIndex = 0;
  std::int32_t rewardedRetryAttempt = 0;
  bool firstStart = true;
  bool appOpenShownAtfirstStart = false;
  bool pauseBackgroundAds = false;
  Platform::Ref<Platform::GameObject> appOpenLoader;
  AdConfigList adConfigs;
  CampaignList campaignsData;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartMediation();
  void RestartStoppedClock();
  void SetMediationKeys();
  void StartAppTracking();
  void StartRoutines();
  Platform::Routine AnalyticsRoutine();
  Platform::Routine NetworksRoutine();
  Platform::Routine MediationRoutine();
  Platform::Routine AttributionRoutine();
  void OnSceneChanged();
  void CreateLoader();

  bool AdsAllowed() const;
  std::string AdsState() const;  // "Ads State (True | Ads Removed (False)"
  std::int32_t PriorityCount() const;
  bool IsPastTheList(std::int32_t priorityIndex) const;
  std::optional<Networks> NetworkAt(std::int32_t priorityIndex) const;
  void HoldBackgroundAds();  // every full-screen show
  void Info(std::string_view message) const;
  void Warning(std::string_view message) const;

  void OnFirstStartAppOpenLoaded();
  void AppOpenCloseHandler();
  void InterstitialCloseHandler(Networks network);
  void RewardedCompleteHandler(Networks network);
  void RewardedCloseHandler(Networks network);

  // Delayed re-requests. Each format (and each network of the interstitial) has at most one
  // waiting: a failure while one waits does not start a second chain, and a load that succeeds
  // drops the one that waits.
  static bool IsPending(const Platform::RoutineHandle& retry);
  void CancelRetry(Platform::RoutineHandle& retry);
  void RetryAfterGameTime(Platform::RoutineHandle& retry, double seconds,
                          std::function<void()> request);
  Platform::Routine GameTimeRetryRoutine(Platform::RoutineHandle* retry, double seconds,
                                         std::function<void()> request);
  void StartInterstitialRetry(Networks network);
  Platform::Routine InterstitialRetryRoutine(Networks network);
  Platform::Routine ForegroundAppOpenRoutine();
  void ScheduleBannerRetry();
  void BannerNoFill();  // the no-fill step of a banner show
  // Puts `handle` alone on an adapter's event; it runs only while this core lives.
  void OnAdapterEvent(Platform::Event<>& event, std::function<void(Tollgate&)> handle);
  // An adapter's event that the core only logs as `message` and raises as its own `coreEvent`.
  void RelayAdapterEvent(Platform::Event<>& event, std::string message,
                         Platform::Event<>& coreEvent);
  Platform::Routine HideMRECAfterClick();
  // Another full-screen ad is on screen (or about to be): a second one is not asked for.
  bool RefuseWhileFullScreenAdIsUp(std::string_view format);

  void AppOpenEvent(std::string_view eventType, std::string_view adPlacement);
  void BannerEvent(std::string_view eventType, std::string_view adPlacement);
  void MRECEvent(std::string_view eventType, std::string_view adPlacement);
  void InterstitialEvent(std::string_view eventType, std::string_view adPlacement);
  void RewardedVideoEvent(std::string_view eventType, std::string_view adPlacement);

  std::unique_ptr<MirelGames::Tollgate::TollgateLinks> links_;
  std::vector<Platform::RoutineHandle> pendingResumes_;
  Platform::RoutineHandle appOpenRetry_;
  Platform::RoutineHandle rewardedRetry_;
  Platform::RoutineHandle bannerRetry_;
  Platform::RoutineHandle mrecRetry_;
  std::map<Networks, Platform::RoutineHandle> interstitialRetries_;  // AUTO: a failed show
  Platform::Subscription consentListener_;
  Platform::Subscription sceneListener_;
  bool rewardGranted_ = false;  // the rewarded video on screen earned its reward
  // A full-screen ad was shown and its close (or completion) has not come yet.
  bool fullScreenAdUp_ = false;
};
