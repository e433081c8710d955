/*
 * Drives banner, interstitial and rewarded ads through the LevelPlay singleton and turns its
 * callbacks into the adapter's flags and parameterless events. Initialize subscribes first, hands
 * over consent and child-protection data, then starts the SDK; the completion callback sets
 * isInitialized and tells the listeners. After that each format runs as a loop: a request or show
 * calls the SDK, and a later callback updates the flags and raises the matching event. Banner and
 * interstitial requests are guarded by an in-queue flag that only the load result clears here.
 * Subscriptions are held in members, so their lifetime is tied to the component, and OnDestroy
 * drops them.
 */
#include "mediation/adapters/tg_ironsource.h"

#include <utility>

#include "mediation/core/tollgate.h"
#include "mediation/settings/tg_settings.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/level_play.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Shared::SharedUtils;
using MirelGames::Tollgate::BannerPositions;
using Platform::LevelPlay;
using Platform::LevelPlayAdInfo;
using Platform::LevelPlayError;

void Info(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Info);
}
void Warning(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Warning);
}

// "<head>" + network + ")' eCPM '(" + eCPM + ")' Country '(" + country + ")'"
std::string WithAdInfo(std::string_view head, const LevelPlayAdInfo& info) {
  // The head must end with an opening "'(", because the text appended first closes it. With head
  // "Banner Ad Loaded: Network '(", network "x", eCPM "1.2" and country "US" the result is "Banner
  // Ad Loaded: Network '(x)' eCPM '(1.2)' Country '(US)'".
  return std::string(head) + info.adNetwork + ")' eCPM '(" + info.encryptedCPM + ")' Country '(" +
         info.country + ")'";
}

constexpr int kBannerWidth = 400;
constexpr std::size_t kShownKeyCharacters = 4;

}  // namespace

TG_IronSource::TG_IronSource() = default;
TG_IronSource::~TG_IronSource() = default;

std::string TG_IronSource::MaskedKey(std::string_view key) {
  // Half the length caps the visible part, so a short key is never shown whole, and the
  // subtraction below cannot underflow. A 10-character key shows min(4, 5) = 4 characters and 6
  // stars; a 6-character key shows 3 and 3 stars; an empty key gives an empty string.
  const std::size_t shown = std::min(kShownKeyCharacters, key.size() / 2);
  return std::string(key.substr(0, shown)) + std::string(key.size() - shown, '*');
}

// Builds the list without touching the SDK; Initialize sends it entry by entry. A vector of pairs
// is used because the order matters, which a map would lose. Both audiences get the same 18 keys,
// differing in values and in the order of two groups.
std::vector<std::pair<std::string, std::string>> TG_IronSource::ChildProtectionMetaData(
    bool childDirected) {
  // Despite its name this holds the answer for either audience: "false" when the app is not
  // child-directed.
  const std::string yes = childDirected ? "true" : "false";
  std::vector<std::pair<std::string, std::string>> keys;
  // A child-directed app opts the device id out before it declares the child audience; an app
  // for everyone declares first.
  if (childDirected) {
    keys = {{"is_deviceid_optout", yes}, {"is_child_directed", yes}};
  } else {
    keys = {{"is_child_directed", yes}, {"is_deviceid_optout", yes}};
  }
  for (const char* key :
       {"Google_Family_Self_Certified_SDKS", "AdColony_COPPA", "AdColony_APP_Child_Directed",
        "AppLovin_AgeRestrictedUser", "AdMob_TFCD", "AdMob_TFUA"}) {
    keys.emplace_back(key, yes);
  }
  // This entry takes a rating name instead of a boolean: G for a child-directed app, T otherwise.
  keys.emplace_back("AdMob_MaxContentRating",
                    childDirected ? "MAX_AD_CONTENT_RATING_G" : "MAX_AD_CONTENT_RATING_T");
  if (childDirected) {
    keys.insert(keys.end(), {{"Chartboost_Coppa", yes}, {"DT_IsChild", yes}, {"DT_COPPA", yes}});
  } else {
    keys.insert(keys.end(), {{"DT_IsChild", yes}, {"DT_COPPA", yes}, {"Chartboost_Coppa", yes}});
  }
  for (const char* key : {"Meta_Mixed_Audience", "Vungle_coppa", "Mintegral_COPPA"}) {
    keys.emplace_back(key, yes);
  }
  // This key is given "1" or "0", unlike the "true" or "false" of its neighbours.
  keys.emplace_back("Pangle_COPPA", childDirected ? "1" : "0");
  keys.emplace_back("UnityAds_coppa", yes);
  keys.emplace_back("Yandex_COPPA", yes);
  return keys;
}

// ---- Start ----

void TG_IronSource::Initialize(std::string_view key) {
  // The key is a secret of the app: the log shows only enough of it to tell keys apart.
  Info("Initializing IronSource with key: " + MaskedKey(key));
  LevelPlay& sdk = LevelPlay::Instance();
  // The callbacks capture this handle instead of a raw pointer, so each can check that the adapter
  // still exists before using it.
  Platform::Ref<TG_IronSource> self(this);
  // Kept apart from sdkCallbacks_ so that it can be dropped alone once the SDK has started.
  initCallback_ = sdk.onSdkInitializationCompletedEvent.Subscribe([self] {
    if (TG_IronSource* adapter = self.Get()) adapter->OnSdkInitialized();
  });
  sdkCallbacks_.push_back(
      sdk.onImpressionDataReadyEvent.Subscribe([](const Platform::LevelPlayImpressionData& data) {
        // Impressions without a payload are dropped. The rest go straight to the core, bypassing
        // the adapter's own state and events.
        if (data.allData.empty()) return;
        if (Tollgate* core = Tollgate::Instance.Get()) core->IronsourceImpressionDataEvent(data);
      }));
  Info("Initialization delegates subscribed.");

  const Tollgate* core = Tollgate::Instance.Get();
  // Without a core there is no consent: the SDK is then told consent false, do_not_sell "true" and
  // advertiser tracking "false".
  const bool consent = core && core->GetConsentState();
  sdk.SetConsent(consent);
  sdk.SetMetaData("do_not_sell", consent ? "false" : "true");
  sdk.SetMetaData("setAdvertiserTrackingEnabled", consent ? "true" : "false");
  for (const auto& [metaKey, value] : ChildProtectionMetaData(TGSettings::IsChildDirected())) {
    sdk.SetMetaData(metaKey, value);
  }
  sdk.SetMetaData("Meta_IS_CacheFlag", "ALL");
  sdk.ShouldTrackNetworkState(true);
  if (TGSettings::GetValidation()) sdk.ValidateIntegration();
  // The format handlers are in place before Init, so no callback raised during start-up is missed.
  SubscribeFormatCallbacks();
  sdk.Init(key);
}

void TG_IronSource::OnSdkInitialized() {
  Info("SDK initialization successful !");
  // Set before the event is raised, so a listener that reacts at once already finds the adapter
  // initialised. From here on pause changes are passed to the SDK too.
  isInitialized = true;
  initCallback_.Reset();
  // The test suite opens only when test mode and the test suite setting are both on.
  if (TGSettings::GetTestMode() && TGSettings::GetTestSuite())
    LevelPlay::Instance().LaunchTestSuite();
  OnNetworkInitializeSuccess.Invoke();
}

void TG_IronSource::SubscribeFormatCallbacks() {
  LevelPlay& sdk = LevelPlay::Instance();
  Platform::Ref<TG_IronSource> self(this);
  // Each handler finds the adapter through its handle: a callback after removal does nothing.
  auto with = [self](auto member) {
    return [self, member](const auto&... args) {
      if (TG_IronSource* adapter = self.Get()) (adapter->*member)(args...);
    };
  };
  auto& subs = sdkCallbacks_;
  subs.push_back(sdk.onBannerAdLoadedEvent.Subscribe(with(&TG_IronSource::OnBannerLoaded)));
  subs.push_back(
      sdk.onBannerAdScreenPresentedEvent.Subscribe(with(&TG_IronSource::OnBannerPresented)));
  subs.push_back(sdk.onBannerAdLoadFailedEvent.Subscribe(with(&TG_IronSource::OnBannerFailed)));
  subs.push_back(
      sdk.onInterstitialAdReadyEvent.Subscribe(with(&TG_IronSource::OnInterstitialReady)));
  subs.push_back(
      sdk.onInterstitialAdLoadFailedEvent.Subscribe(with(&TG_IronSource::OnInterstitialFailed)));
  subs.push_back(
      sdk.onInterstitialAdOpenedEvent.Subscribe(with(&TG_IronSource::OnInterstitialOpened)));
  subs.push_back(
      sdk.onInterstitialAdClosedEvent.Subscribe(with(&TG_IronSource::OnInterstitialClosed)));
  subs.push_back(sdk.onInterstitialAdShowFailedEvent.Subscribe(
      [self](const LevelPlayError& error, const LevelPlayAdInfo&) {
        if (TG_IronSource* adapter = self.Get()) adapter->OnInterstitialShowFailed(error);
      }));
  subs.push_back(
      sdk.onRewardedAdAvailableEvent.Subscribe(with(&TG_IronSource::OnRewardedAvailable)));
  subs.push_back(sdk.onRewardedAdUnavailableEvent.Subscribe([self] {
    if (TG_IronSource* adapter = self.Get()) adapter->OnRewardedUnavailable();
  }));
  subs.push_back(sdk.onRewardedAdOpenedEvent.Subscribe(with(&TG_IronSource::OnRewardedOpened)));
  subs.push_back(sdk.onRewardedAdRewardedEvent.Subscribe(
      [self](const Platform::LevelPlayPlacement&, const LevelPlayAdInfo& info) {
        if (TG_IronSource* adapter = self.Get()) adapter->OnRewardedEarned(info);
      }));
  subs.push_back(sdk.onRewardedAdClosedEvent.Subscribe([self](const LevelPlayAdInfo&) {
    if (TG_IronSource* adapter = self.Get()) adapter->OnRewardedClosed();
  }));
  subs.push_back(sdk.onRewardedAdShowFailedEvent.Subscribe(
      [self](const LevelPlayError& error, const LevelPlayAdInfo&) {
        if (TG_IronSource* adapter = self.Get()) adapter->OnRewardedShowFailed(error);
      }));
}

void TG_IronSource::OnApplicationPause(bool isPaused) {
  // Pause changes that come before initialisation are dropped, not stored for later.
  if (isInitialized) LevelPlay::Instance().OnApplicationPause(isPaused);
}

void TG_IronSource::OnDestroy() {
  initCallback_.Reset();
  sdkCallbacks_.clear();
}

// ---- Banner ----

void TG_IronSource::RequestBanner() {
  // A refused request raises no event, so the caller hears only the outcome of the load already
  // pending.
  if (isBannerRequestInQueue) {
    Info("Request to load IronSource Banner Ad already in queue.");
    return;
  }
  Platform::LevelPlayBannerSize size = Platform::LevelPlayBannerSize::BANNER();
  size.SetRespectAndroidCutouts(true);
  size.SetAdaptive(true);
  size.SetBannerContainerWidth(kBannerWidth);
  // Set before LoadBanner, so that a result delivered during that call clears the flag and is not
  // overwritten afterwards.
  isBannerRequestInQueue = true;
  Info("Requesting IronSource Banner Ad.");
  // TOP is the starting value, so the TOP case has nothing to do and an unknown setting falls back
  // to it with a warning.
  Platform::LevelPlayBannerPosition position = Platform::LevelPlayBannerPosition::TOP;
  switch (TGSettings::GetBannerPosition()) {
    case BannerPositions::TOP:
      break;
    case BannerPositions::BOTTOM:
      position = Platform::LevelPlayBannerPosition::BOTTOM;
      break;
    default:
      Warning("IronSource Banner Position not set. Defaulting to Top Center.");
      break;
  }
  LevelPlay::Instance().LoadBanner(size, position);
}

void TG_IronSource::ShowBanner() {
  Info("Showing IronSource Banner Ad.");
  // Listeners run before the flag changes and before the SDK call, so during this event
  // isBannerAdShowing still has its former value. HideBanner follows the same order.
  OnBannerShowEvent.Invoke();
  isBannerAdShowing = true;
  LevelPlay::Instance().DisplayBanner();
}

void TG_IronSource::HideBanner() {
  Info("Hiding IronSource Banner Ad.");
  OnBannerHideEvent.Invoke();
  isBannerAdShowing = false;
  LevelPlay::Instance().HideBanner();
}

void TG_IronSource::DestroyBanner() {
  Info("Destroying IronSource Banner Ad.");
  // Both flags are cleared before the event, so a listener already sees the banner as gone,
  // although the SDK is told last.
  isBannerAvailable = false;
  isBannerAdShowing = false;
  OnBannerDestroyEvent.Invoke();
  LevelPlay::Instance().DestroyBanner();
}

void TG_IronSource::OnBannerLoaded(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("Banner Ad Loaded: Network '(", info));
  isBannerRequestInQueue = false;
  isBannerAvailable = true;
  // A newly loaded banner counts as not showing until ShowBanner sets the flag.
  isBannerAdShowing = false;
  OnBannerLoadSuccess.Invoke();
}

void TG_IronSource::OnBannerPresented(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("Banner Ad Presented: Network '(", info));
}

void TG_IronSource::OnBannerFailed(const LevelPlayError& error) {
  // The flags are reset before the event, so a listener may call RequestBanner from inside it
  // without being refused. The failure is logged after the listeners have run.
  isBannerRequestInQueue = false;
  isBannerAvailable = false;
  isBannerAdShowing = false;
  OnBannerLoadFailed.Invoke();
  Info("Banner Failed to load: " + error.ToString());
}

// ---- Interstitial ----

void TG_IronSource::RequestInterstitial() {
  if (isInterstitialRequestInQueue) {
    Info("Request to load IronSource Interstitial Ad already in queue.");
    return;
  }
  // Stays set until OnInterstitialReady or OnInterstitialFailed; until then further requests are
  // refused without an event.
  isInterstitialRequestInQueue = true;
  Info("Requesting IronSource Interstitial Ad.");
  LevelPlay::Instance().LoadInterstitial();
}

void TG_IronSource::ShowInterstitial() {
  // A second show during the delay would ask the SDK twice for the one ad.
  if (interstitialShowPending_) {
    Warning("IronSource Interstitial Ad is already about to show.");
    return;
  }
  // Set before the coroutine starts, because its body clears the flag and must not be overtaken by
  // this line.
  interstitialShowPending_ = true;
  StartCoroutine(DelayedInterstitialShow());
  Info("Showing IronSource Interstitial Ad.");
}

Platform::Routine TG_IronSource::DelayedInterstitialShow() {
  // The wait runs on real time, so a game that has stopped its time scale still gets its ad.
  co_await Platform::WaitForSecondsRealtime{TGSettings::GetAdDelay()};
  // Cleared before the SDK call, so a handler that reacts to an immediate show failure can ask for
  // another show.
  interstitialShowPending_ = false;
  LevelPlay::Instance().ShowInterstitial();
}

void TG_IronSource::OnInterstitialReady(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("IronSource Interstitial Ad Ready: Network '(", info));
  isInterstitialRequestInQueue = false;
  isInterstitialAvailable = true;
  OnInterstitialLoadSuccessEvent.Invoke();
}

void TG_IronSource::OnInterstitialFailed(const LevelPlayError& error) {
  isInterstitialRequestInQueue = false;
  isInterstitialAvailable = false;
  OnInterstitialLoadFailedEvent.Invoke();
  Info("IronSource Interstitial Ad Failed to Load: Error Code '(" + std::to_string(error.code) +
       ")' Description '(" + error.description + ")");
}

void TG_IronSource::OnInterstitialOpened(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("IronSource Interstitial Ad Opened: Network '(", info));
  // The ad is used up once it opens, so availability ends here; the close handler only passes on
  // the event.
  isInterstitialAvailable = false;
  OnInterstitialShowEvent.Invoke();
}

void TG_IronSource::OnInterstitialClosed(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("IronSource Interstitial Ad Closed: Network '(", info));
  OnInterstitialCloseEvent.Invoke();
}

void TG_IronSource::OnInterstitialShowFailed(const LevelPlayError& error) {
  Warning("IronSource Interstitial Ad Failed to Show: Error Code '(" + std::to_string(error.code) +
          ")' Description '(" + error.description + ")");
  isInterstitialAvailable = false;
  // Nothing is on screen: the caller's close handling brings the ads back.
  OnInterstitialCloseEvent.Invoke();
}

// ---- Rewarded ----

bool TG_IronSource::IsRewardedAvailable() const {
  return LevelPlay::Instance().IsRewardedVideoAvailable();
}

void TG_IronSource::ShowRewardedVideo() {
  // Returns without an event when no video is ready, so a caller waiting for a close or a reward
  // should check IsRewardedAvailable first.
  if (!IsRewardedAvailable()) return;
  Info("Showing IronSource Rewarded Video.");
  // Each video starts unpaid. A value left over from the previous one would make OnRewardedClosed
  // swallow the close of a video that ended early.
  rewardedEarned_ = false;
  LevelPlay::Instance().ShowRewardedVideo();
}

void TG_IronSource::OnRewardedAvailable(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("IronSource Rewarded Ad Ready: Network '(", info));
  isRewardedRequestInQueue = false;
  OnRewardedLoadSuccessEvent.Invoke();
}

// Reports a change in availability as a failed load, the counterpart of OnRewardedAvailable.
void TG_IronSource::OnRewardedUnavailable() {
  Info("IronSource Rewarded Ad is not available at the moment.");
  isRewardedRequestInQueue = false;
  OnRewardedLoadFailedEvent.Invoke();
}

void TG_IronSource::OnRewardedOpened(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("IronSource Rewarded Ad Opened: Network '(", info));
  OnRewardedShowEvent.Invoke();
}

void TG_IronSource::OnRewardedEarned(const LevelPlayAdInfo& info) {
  Info(WithAdInfo("IronSource Rewarded Ad Completed: Network '(", info));
  // Recorded before the event, so the close that follows is recognised as already dealt with. Show
  // sets false, the reward sets true, and OnRewardedClosed then returns silently; without the
  // reward it raises the close event.
  rewardedEarned_ = true;
  OnRewardedCompleteEvent.Invoke();
}

void TG_IronSource::OnRewardedClosed() {
  // Only a video that ended without its reward needs telling: the reward has resumed the ads.
  if (rewardedEarned_) return;
  Info("IronSource Rewarded Ad Closed before its reward.");
  OnRewardedCloseEvent.Invoke();
}

void TG_IronSource::OnRewardedShowFailed(const LevelPlayError& error) {
  Warning("IronSource Rewarded Ad Failed to Show: Error Code '(" + std::to_string(error.code) +
          ")' Description '(" + error.description + ")");
  OnRewardedCloseEvent.Invoke();
}

void TG_IronSource::Reflect(Platform::TypeBuilder<TG_IronSource>& type) {
  // The exposed names are strings separate from the member pointers, so renaming a member leaves
  // its exposed name unchanged. The default in the requestDelay text is typed by hand and must be
  // kept in step with the initialiser in the header.
  type.Field("isInitialized", &TG_IronSource::isInitialized)
      .Field("isBannerRequestInQueue", &TG_IronSource::isBannerRequestInQueue)
      .Field("isBannerAvailable", &TG_IronSource::isBannerAvailable)
      .Field("isBannerAdShowing", &TG_IronSource::isBannerAdShowing)
      .Field("isInterstitialRequestInQueue", &TG_IronSource::isInterstitialRequestInQueue)
      .Field("isInterstitialAvailable", &TG_IronSource::isInterstitialAvailable)
      .Field("isRewardedRequestInQueue", &TG_IronSource::isRewardedRequestInQueue)
      .Field("requestDelay", &TG_IronSource::requestDelay, "seconds, default 5")
      .Operation("RequestBanner", &TG_IronSource::RequestBanner)
      .Operation("ShowBanner", &TG_IronSource::ShowBanner)
      .Operation("HideBanner", &TG_IronSource::HideBanner)
      .Operation("DestroyBanner", &TG_IronSource::DestroyBanner)
      .Operation("RequestInterstitial", &TG_IronSource::RequestInterstitial)
      .Operation("ShowInterstitial", &TG_IronSource::ShowInterstitial)
      .Operation("ShowRewardedVideo", &TG_IronSource::ShowRewardedVideo);
}
