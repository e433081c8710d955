/*
 * Coordinates ads, consent and analytics for the game. Initialize stores the server data and waits
 * for consent; StartMediation then fixes the settings and keys and launches routines that add the
 * analytics and network adapters to this object. Once as many adapters have reported success as
 * the priority list has entries, the first app-open ad is requested, and the other formats follow.
 * App-open and rewarded ads walk the priority list by index and retry after a full pass, whereas
 * interstitials load on both networks at once. Showing a full-screen ad sets shared flags that its
 * close handler must clear.
 */
#include "mediation/core/tollgate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "mediation/adapters/tg_admob.h"
#include "mediation/adapters/tg_ironsource.h"
#include "mediation/analytics/tg_game_analytics.h"
#include "mediation/consent/tg_app_tracking.h"
#include "mediation/consent/tg_privacy_consent.h"
#include "mediation/core/tollgate_links.h"
#include "mediation/house_ads/tg_mirelads.h"
#include "mediation/settings/tg_settings.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/level_play.h"
#include "platform/services/mobile_ads.h"
#include "shared/shared_utils.h"

using MirelGames::Shared::Networks;
using MirelGames::Shared::PlacementNames;
using MirelGames::Shared::Platforms;
using MirelGames::Shared::SharedUtils;

namespace {

std::string Bool(bool value) {
  return value ? "True" : "False";
}

std::string Name(Networks network) {
  return Platform::EnumName(network);
}

std::string Lower(std::string_view text) {
  std::string result(text);
  // The cast through unsigned char matters: std::tolower has undefined behaviour for negative
  // values, which a plain char can hold for non-ASCII bytes.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

}  // namespace

void Tollgate::Reflect(Platform::TypeBuilder<Tollgate>& type) {
  type.Operation("PauseBackgroundAds", &Tollgate::PauseBackgroundAds)
      .Operation("ResumeBackgroundAds", &Tollgate::ResumeBackgroundAds)
      .Operation("ShowConsentDialogue", &Tollgate::ShowConsentDialogue)
      .Operation("RequestInterstitial", &Tollgate::RequestInterstitial);
}

Tollgate::Tollgate() = default;
Tollgate::~Tollgate() = default;

void Tollgate::Awake() {
  SingletonPersistent<Tollgate>::Awake();
  // The base class may have destroyed this object as a second copy of the singleton; such a copy
  // must not create links of its own.
  if (IsDestroyed()) return;
  links_ = std::make_unique<MirelGames::Tollgate::TollgateLinks>();
}

void Tollgate::OnDestroy() {
  links_.reset();
  if (Instance.Get() != this) return;  // a later copy that destroyed itself on waking
  // The core lives until the app quits, so its end is the quit.
  GenericDesignEvent("app_quit");
  // Cleared last, after the quit event has gone out through this instance.
  Instance = nullptr;
}

void Tollgate::Info(std::string_view message) const {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Info);
}

void Tollgate::Warning(std::string_view message) const {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Warning);
}

TG_AdMob* Tollgate::AdMob() const {
  return _AdMob.Get();
}

void Tollgate::SetAdMob(TG_AdMob* admob) {
  _AdMob = admob;
}

// ---- Start-up ----

void Tollgate::Initialize(AdConfigList config, CampaignList campaign) {
  Info("Initializing Tollgate plugin !");
  // Stored before either guard, so a repeated call made while consent is still open replaces the
  // data that StartMediation will read.
  adConfigs = std::move(config);
  campaignsData = std::move(campaign);
  if (isInitiated) return;
  // The number of success reports NetworkInitialized waits for; it is taken from the priority list
  // once, here.
  maxNetworks = static_cast<std::int32_t>(TGSettings::GetNetworkPriority().size());
  if (gameObject().GetComponent<TG_PrivacyConsent>()) return;  // its flow will start mediation
  Platform::Ref<Tollgate> self(this);
  // Subscribed before privacy.Initialize, which can finish during the call: a stored answer raises
  // OnInitialized at once and StartMediation then runs inside that call. The weak reference covers
  // a static event that outlives the core.
  consentListener_ = TG_PrivacyConsent::OnInitialized.Subscribe([self] {
    if (Tollgate* core = self.Get()) core->StartMediation();
  });
  TG_PrivacyConsent& privacy = gameObject().AddComponent<TG_PrivacyConsent>();
  _Privacy = &privacy;
  privacy.Initialize();
}

void Tollgate::StartMediation() {
  // Set only further down in this method, this flag makes any later consent signal a no-op, so the
  // routines are not launched twice from here.
  if (isInitiated) return;
  RestartStoppedClock();
  Platform::Ref<Tollgate> self(this);
  sceneListener_ =
      Platform::SceneManager::Current().activeSceneChanged.Subscribe([self](Platform::Scene&) {
        if (Tollgate* core = self.Get()) core->OnSceneChanged();
      });
  isInitiated = true;
  Info("Initializing Mediation !");
  // With server data the test and log switches follow the shared flags; without it both are forced
  // off, so demo keys are used only when a server configuration is present.
  if (adConfigs) {
    Info("Overriding data from server !");
    TGSettings::SetMediationDataFromServer(*adConfigs);
    TGSettings::SetTestMode(SharedUtils::TestAds);
    TGSettings::SetLogs(SharedUtils::EnableLogs);
  } else {
    Info("No data present on server. Reverting to default settings !");
    TGSettings::SetTestMode(false);
    TGSettings::SetLogs(false);
  }
  // Must precede SetMediationKeys, which may switch validation back on for the test suite.
  TGSettings::SetValidation(false);
  // Depends on the test mode set above, because that decides between the demo key and the
  // configured one.
  SetMediationKeys();
  adTimer = TGSettings::GetAdTimer();
  StartAppTracking();
}

// The consent and tracking dialogs may have stopped the clock (time scale 0); a game the player
// has paused (at its pause time scale) stays paused when the mediation start comes late.
void Tollgate::RestartStoppedClock() {
  // Only an exact 0 is lifted to 1. A slow-motion or pause scale such as 0.01 is left as it is.
  if (Platform::Time::timeScale() == 0.0) Platform::Time::SetTimeScale(1.0);
}

// Chooses the key that MediationRoutine later hands to the mediation adapter. A key that is not
// configured becomes an empty string, which that routine takes as the signal not to start the
// adapter.
void Tollgate::SetMediationKeys() {
  const bool testMode = TGSettings::GetTestMode();
  switch (TGSettings::GetPlatform()) {
    case Platforms::Apple:
      MED_KEY = testMode ? std::string(DemoMediationKeyApple)
                         : TGSettings::GetMediationKey().value_or("");
      break;
    case Platforms::Google:
    case Platforms::Amazon:
    case Platforms::UDP:
      MED_KEY = testMode ? std::string(DemoMediationKeyAndroid)
                         : TGSettings::GetMediationKey().value_or("");
      break;
  }
  if (testMode && TGSettings::GetTestSuite()) {
    TGSettings::SetValidation(true);
    // Set here because the flag has to reach the SDK before MediationRoutine initializes it.
    Platform::LevelPlay::Instance().SetMetaData("is_test_suite", "enable");
  }
}

void Tollgate::StartAppTracking() {
  Info("Platform is Android. AppTracking behavior is not needed !");
  StartRoutines();
}

// The state only selects the log line. Every value, including one outside 0 to 3, goes on to start
// the routines, so a refusal does not block ads or analytics.
void Tollgate::OnAppTrackingComplete(std::int32_t state) {
  RestartStoppedClock();
  switch (state) {
    case 0:
      Info("User has not yet been asked for AppTracking !");
      break;
    case 1:
      Info("User authorized AppTracking !");
      break;
    case 2:
      Info("User denied AppTracking !");
      break;
    case 3:
      Info("User restricted AppTracking !");
      break;
    default:
      break;
  }
  StartRoutines();
}

// The routines run side by side and give up the frame between steps, which spreads the start-up
// work. They share no order beyond that, so a step in one must not count on another having
// finished.
void Tollgate::StartRoutines() {
  StartCoroutine(AnalyticsRoutine());
  StartCoroutine(NetworksRoutine());
  StartCoroutine(MediationRoutine());
  StartCoroutine(AttributionRoutine());
}

Platform::Routine Tollgate::AnalyticsRoutine() {
  co_await Platform::NextFrame{};
  Info("Initializing Analytics !");
  // An existing wrapper is kept, so a repeated launch does not add a second one.
  if (gameObject().GetComponent<TG_GameAnalytics>()) co_return;
  TG_GameAnalytics& analytics = gameObject().AddComponent<TG_GameAnalytics>();
  // Until this reference is set, the event methods at the end of the file silently drop what they
  // are given.
  _GameAnalytics = &analytics;
  analytics.Initialize();
}

Platform::Routine Tollgate::NetworksRoutine() {
  co_await Platform::NextFrame{};
  Info("Initializing Networks !");
  if (!gameObject().GetComponent<TG_AdMob>()) {
    TG_AdMob& admob = gameObject().AddComponent<TG_AdMob>();
    _AdMob = &admob;
    Platform::Ref<Tollgate> self(this);
    // Added before Initialize so that a success reported during that call is counted as well.
    admob.OnNetworkInitializeSuccess.Add([self] {
      if (Tollgate* core = self.Get()) {
        core->Info("AdMob Network Initialized !");
        core->NetworkInitialized();
      }
    });
    admob.Initialize();
  }
  co_await Platform::NextFrame{};
  // Only the house ads depend on ads being allowed; AdMob is set up regardless, since rewarded
  // videos are offered even to players who removed ads.
  if (!AdsAllowed()) {
    Info("Cannot initialize MirelAds: " + AdsState());
  } else if (!gameObject().GetComponent<TG_MirelAds>()) {
    TG_MirelAds& mirelAds = gameObject().AddComponent<TG_MirelAds>();
    _MirelAds = &mirelAds;
    mirelAds.Initialize(campaignsData);
  }
}

Platform::Routine Tollgate::MediationRoutine() {
  // Reads the stored consent before the wait, and therefore before the mediation adapter is
  // created.
  SetGDPRConsentState();
  co_await Platform::NextFrame{};
  // Without a key the adapter is never added, and later code finds its reference empty.
  if (MED_KEY.empty()) {
    Info(
        "Mediation key is empty. Aborting initialization ! Please check if mediation keys exist "
        "on server.");
    co_return;
  }
  TG_IronSource& ironSource = gameObject().AddComponent<TG_IronSource>();
  _IronSource = &ironSource;
  Platform::Ref<Tollgate> self(this);
  ironSource.OnNetworkInitializeSuccess.Add([self] {
    if (Tollgate* core = self.Get()) {
      core->Info("IronSource Network Initialized !");
      core->NetworkInitialized();
    }
  });
  ironSource.Initialize(MED_KEY);
}

Platform::Routine Tollgate::AttributionRoutine() {
  co_await Platform::NextFrame{};
}

// Called once by each adapter that has come up. With two networks in the list the first call
// raises the counter to 1 and returns; the second reaches 2 and opens the ad flow.
void Tollgate::NetworkInitialized() {
  networkCounter += 1;
  // Tested for equality, not for "at least", so a surplus report does not run the completion steps
  // again.
  if (networkCounter != maxNetworks) return;
  Info("All (" + std::to_string(networkCounter) +
       ") netowrks have been initialized successfully !");
  // Set before listeners are told, so a listener that checks the flag sees the finished state.
  isInitialized = true;
  OnNetworksInitializeEvent.Invoke();
  // The loader has to exist before the first app-open request, whose load handler switches it on.
  CreateLoader();
  RequestAppOpen(0);
}

void Tollgate::CreateLoader() {
  // The closing parenthesis is added here, so LoaderResourcePath must end right where the
  // orientation name begins.
  const std::string path =
      std::string(LoaderResourcePath) + Platform::EnumName(SharedUtils::GameOrientation) + ")";
  const std::shared_ptr<const Platform::Prefab> prefab = Platform::Resources::LoadPrefab(path);
  if (!prefab) {
    Warning("The loader template \"" + path + "\" is missing: app-open ads show without it.");
    return;
  }
  // Parented to the core's own transform, so the loader lives as long as the core does. It is
  // hidden below until an ad needs it.
  Platform::GameObject& loader = Platform::Instantiate(*prefab, &transform());
  appOpenLoader = &loader;
  loader.SetActive(false);
}

void Tollgate::SetGDPRConsentState() {
  const Platform::Preferences& prefs = gameObject().engine().preferences();
  // A missing key and 1 give true; 0 (not settled) and 2 (refused) give false.
  ConsentState = !prefs.HasKey(ConsentStateKey) || prefs.GetInt(ConsentStateKey) == 1;
}

bool Tollgate::IsConsentRequired() const {
  const TG_PrivacyConsent* privacy = _Privacy.Get();
  return privacy && privacy->IsConsentRequired();
}

void Tollgate::ShowConsentDialogue() {
  if (TG_PrivacyConsent* privacy = _Privacy.Get()) privacy->ShowConsent();
}

// Empty in two cases: no consent component exists yet, or it exists but holds no string.
std::optional<std::string> Tollgate::GetTCFConsentString() const {
  const TG_PrivacyConsent* privacy = _Privacy.Get();
  if (!privacy) return std::nullopt;
  return privacy->GetTCFString();
}

void Tollgate::ToggleAppOpenLoader(bool state) {
  Info("Toggling App Open Loader: " + Bool(state));
  if (Platform::GameObject* loader = appOpenLoader.Get()) loader->SetActive(state);
}

// ---- Background-ad pause ----

void Tollgate::PauseBackgroundAds() {
  // A resume still waiting belongs to an older pause; it must not clear this one.
  for (const Platform::RoutineHandle& pending : pendingResumes_) StopCoroutine(pending);
  // Example: a resume asked for at second 10 would lift the pause at 12. A new pause at 11 stops
  // it here, so the pause holds until its own resume.
  pendingResumes_.clear();
  pauseBackgroundAds = true;
}

// Called ahead of every full-screen show. The hold lasts until the ad's close or complete handler
// calls ResumeBackgroundAds.
void Tollgate::HoldBackgroundAds() {
  PauseBackgroundAds();
}

void Tollgate::ResumeBackgroundAds() {
  // Finished handles are dropped on each call so the list does not grow over a long session.
  std::erase_if(pendingResumes_, [](const Platform::RoutineHandle& h) { return h.IsDone(); });
  pendingResumes_.push_back(StartCoroutine(ResumeAdsRoutine()));
}

Platform::Routine Tollgate::ResumeAdsRoutine() {
  // The two seconds let the foreground signal that can follow a closing ad pass while the pause
  // still stands; otherwise it could bring up an app-open ad straight away. Real time is used so
  // that a stopped game clock cannot prolong the pause.
  co_await Platform::WaitForSecondsRealtime{2.0};
  pauseBackgroundAds = false;
}

void Tollgate::OnSceneChanged() {
  // Only the first scene change matters, so the listener removes itself.
  sceneListener_.Reset();
  Info("First App Open ad disabled due to scene change event.");
  // Marks the first-start ad as done. Later requests still load app-open ads, but loading no
  // longer shows one by itself over the new scene.
  appOpenShownAtfirstStart = true;
  if (isInitiated && isInitialized) {
    RequestBanner(0);
    RequestAds();
  }
}

void Tollgate::RequestAds() {
  // Several paths lead here, among them blocked ads, a closed first app-open ad and a scene
  // change. The first to arrive starts the formats and later calls do nothing.
  if (!firstStart) return;
  firstStart = false;
  RequestBanner(0);
  RequestMRECBanner(0);
  RequestInterstitial();
  RequestRewarded(0);
}

void Tollgate::SpotlightAdLoaded() {
  OnSpotlightAdLoadSuccessEvent.Invoke();
}
void Tollgate::SpotlightAdShown() {
  OnSpotlightAdShownEvent.Invoke();
}
void Tollgate::SpotlightAdHidden() {
  OnSpotlightAdHideEvent.Invoke();
}

void Tollgate::OnAppStateChange(Platform::AdMobAppState state) {
  GenericDesignEvent(Platform::AdMobAppStateName(state));
  if (isInitiated && state == Platform::AdMobAppState::Foreground && isInitialized &&
      !pauseBackgroundAds) {
    // The loader goes up before the short wait to cover the game. ShowAppOpen then either shows an
    // ad or takes the loader down again on each of its ways out.
    ToggleAppOpenLoader(true);
    StartCoroutine(ForegroundAppOpenRoutine());
  }
}

Platform::Routine Tollgate::ForegroundAppOpenRoutine() {
  co_await Platform::WaitForSecondsRealtime{0.5};
  // Starts at the index last requested, since that is the network most likely to hold an ad.
  // ShowAppOpen checks the pause flag once more, so a pause set during the wait still counts.
  ShowAppOpen(appOpenPriorityIndex, true);
}

void Tollgate::GoogleMobileAdsImpressionDataEvent(const Platform::AdMobAdValue&,
                                                  const Platform::AdMobResponseInfo&,
                                                  std::string_view, std::string_view) {}

void Tollgate::IronsourceImpressionDataEvent(const Platform::LevelPlayImpressionData&) {}

// ---- Shared helpers of the formats ----

bool Tollgate::AdsAllowed() const {
  return TGSettings::IsAdvertisementsEnabled() && !TGSettings::IsRemoveAdsPurchased();
}

std::string Tollgate::AdsState() const {
  return "Ads State (" + Bool(TGSettings::IsAdvertisementsEnabled()) + " | Ads Removed (" +
         Bool(TGSettings::IsRemoveAdsPurchased()) + ")";
}

std::int32_t Tollgate::PriorityCount() const {
  return static_cast<std::int32_t>(TGSettings::GetNetworkPriority().size());
}

// A negative index names no network either; it ends the pass instead of reading before the list.
bool Tollgate::IsPastTheList(std::int32_t priorityIndex) const {
  return priorityIndex < 0 || priorityIndex >= PriorityCount();
}

// Several callers dereference the result directly. They may do so because they have just passed
// IsPastTheList, which applies the same bounds.
std::optional<Networks> Tollgate::NetworkAt(std::int32_t priorityIndex) const {
  const std::vector<Networks> list = TGSettings::GetNetworkPriority();
  if (priorityIndex < 0 || priorityIndex >= static_cast<std::int32_t>(list.size())) {
    return std::nullopt;
  }
  return list[static_cast<std::size_t>(priorityIndex)];
}

// Doubles with every failed pass and levels off: attempt 1 waits 2 seconds, attempt 3 waits 8, and
// attempt 6 and above wait 64. The clamp also turns a negative attempt into 1 second.
double Tollgate::BackOffDelay(std::int32_t attempt) {
  return std::pow(2.0, std::clamp(attempt, 0, 6));
}

// An empty handle counts as not pending, as does one whose routine has ended.
bool Tollgate::IsPending(const Platform::RoutineHandle& retry) {
  return retry && !retry.IsDone();
}

void Tollgate::CancelRetry(Platform::RoutineHandle& retry) {
  if (IsPending(retry)) StopCoroutine(retry);
  retry = {};
}

// Overwrites the handle without stopping an older routine, so callers must first make sure that no
// retry is pending.
void Tollgate::RetryAfterGameTime(Platform::RoutineHandle& retry, double seconds,
                                  std::function<void()> request) {
  retry = StartCoroutine(GameTimeRetryRoutine(&retry, seconds, std::move(request)));
}

// Takes the address of the handle because it clears that handle after the wait, so it must point
// to a member of the core and not to a local. If it were not cleared, IsPending would still see
// this running routine and the next failed pass would schedule nothing.
Platform::Routine Tollgate::GameTimeRetryRoutine(Platform::RoutineHandle* retry, double seconds,
                                                 std::function<void()> request) {
  co_await Platform::WaitForSeconds{seconds};
  *retry = {};  // the request below may schedule the next one
  request();
}

// ---- App open ----

void Tollgate::RequestAppOpen(std::int32_t priorityIndex) {
  if (!AdsAllowed()) {
    Info("Cannot request app open ads: " + AdsState());
    // The other formats are still started: RequestRewarded does not check AdsAllowed, so rewarded
    // videos load even when ads have been removed.
    RequestAds();
    return;
  }
  if (IsPastTheList(priorityIndex)) {
    if (IsPending(appOpenRetry_)) return;  // the pass already waiting runs for this one too
    // Raised before the delay is computed, so the first full failure waits 2 seconds, the next 4
    // and so on. A successful load sets the counter back to 0.
    appOpenRetryAttempt += 1;
    RetryAfterGameTime(appOpenRetry_, BackOffDelay(appOpenRetryAttempt),
                       [this] { RequestAppOpen(0); });
    return;
  }
  // Every request empties this static event, so the first-start handler is not stacked up over
  // retries. Listeners added elsewhere are dropped too and have to be added again after a request.
  OnAppOpenLoadSuccessEvent.Clear();
  Platform::Ref<Tollgate> self(this);
  // On the first start the other formats normally wait for the app-open ad to close. If the
  // placement is switched off, no such ad will come and they are requested at once.
  if (!appOpenShownAtfirstStart) {
    if (TGSettings::IsPlacementEnabled(PlacementNames::AppOpen)) {
      OnAppOpenLoadSuccessEvent.Add([self] {
        if (Tollgate* core = self.Get()) core->OnFirstStartAppOpenLoaded();
      });
    } else {
      RequestAds();
    }
  }
  const Networks network = *NetworkAt(priorityIndex);
  // Remembered for the reload after closing and for the show when the app returns to the
  // foreground.
  appOpenPriorityIndex = priorityIndex;
  Info("Requesting app open for network: " + Name(network));
  // This network has no app-open format, so the pass moves on at once without counting it as a
  // failed load.
  if (network == Networks::MEDIATION) {
    Info(Name(network) + " App Open Ad Support not available!");
    RequestAppOpen(priorityIndex + 1);
    return;
  }
  if (network != Networks::ADMOB) {
    Warning("Invalid network value (" + Name(network) + ") for App Open ad.");
    return;
  }
  TG_AdMob* admob = _AdMob.Get();
  if (!admob) return;
  // Each adapter event is cleared before its listener is added, because this method runs again for
  // every reload and retry. Without that, a single ad would trigger the handlers several times.
  admob->OnAppOpenShowEvent.Clear();
  admob->OnAppOpenShowEvent.Add([self, network] {
    if (Tollgate* core = self.Get()) {
      core->Info(Name(network) + " App Open Ad Displayed !");
      OnAppOpenShowEvent.Invoke();
    }
  });
  admob->OnAppOpenLoadSuccessEvent.Clear();
  admob->OnAppOpenLoadSuccessEvent.Add([self, network] {
    if (Tollgate* core = self.Get()) {
      core->Info(Name(network) + " App Open Ad Loaded !");
      core->appOpenRetryAttempt = 0;
      // A waiting retry is no longer needed and would only request an ad that is already there.
      core->CancelRetry(core->appOpenRetry_);
      OnAppOpenLoadSuccessEvent.Invoke();
    }
  });
  admob->OnAppOpenLoadFailedEvent.Clear();
  admob->OnAppOpenLoadFailedEvent.Add([self, network, priorityIndex] {
    if (Tollgate* core = self.Get()) {
      core->Info(Name(network) + " App Open Ad Failed to load !");
      OnAppOpenLoadFailedEvent.Invoke();
      // Carries on along the list. With AdMob first and mediation second, a failure at 0 goes to
      // 1, is skipped there, and at 2 passes the end, which schedules a new pass from 0.
      core->RequestAppOpen(priorityIndex + 1);
    }
  });
  // Asked for only after all handlers are in place, so an immediate result is not missed.
  admob->RequestAppOpen();
}

void Tollgate::OnFirstStartAppOpenLoaded() {
  // Set first so that the reload after this ad closes does not show another ad on its own.
  appOpenShownAtfirstStart = true;
  ToggleAppOpenLoader(true);
  // Banner and MREC need no hiding yet: RequestAds normally starts them only after this ad has
  // closed.
  ShowAppOpen(0, false);
}

bool Tollgate::IsAppOpenAvailable(std::int32_t priorityIndex) {
  const std::optional<Networks> network = NetworkAt(priorityIndex);
  if (!network) return false;
  Info("Checking availability of App Open for network: " + Name(*network));
  if (*network == Networks::MEDIATION) return false;
  if (*network == Networks::ADMOB) {
    const TG_AdMob* admob = _AdMob.Get();
    return admob && admob->IsAppOpenAvailable();
  }
  Warning("Invalid network value (" + Name(*network) + ") for app open ad.");
  return false;
}

void Tollgate::ShowAppOpen(std::int32_t priorityIndex, bool checkAds) {
  if (!AdsAllowed() || pauseBackgroundAds) {
    // A caller may have put the loader up already, so it is taken down before giving up.
    ToggleAppOpenLoader(false);
    RequestAds();
    Info("Cannot show App Open ad: " + AdsState());
    return;
  }
  // Reached when no network in the list could show an ad. A fixed 5-second retry is scheduled
  // unless one is already waiting, and the back-off counter is left alone.
  if (IsPastTheList(priorityIndex)) {
    if (!IsPending(appOpenRetry_))
      RetryAfterGameTime(appOpenRetry_, 5.0, [this] { RequestAppOpen(0); });
    ToggleAppOpenLoader(false);
    Info("App Open Ad Failed to show: No Fill !");
    AppOpenEvent("fail", "background");
    return;
  }
  // Emptied for each attempt, so listeners from an earlier show do not fire again when this ad
  // closes.
  OnAppOpenClosedEvent.Clear();
  Platform::Ref<Tollgate> self(this);
  const Networks network = *NetworkAt(priorityIndex);
  if (network == Networks::MEDIATION) {
    Info(Name(network) + " App Open Ad Support not available!");
    ShowAppOpen(priorityIndex + 1, checkAds);
  } else if (network != Networks::ADMOB) {
    Warning("Invalid network value (" + Name(network) + ") for App Open ad.");
    // The first-start handler may have put the loader up; it must not stay over the game.
    ToggleAppOpenLoader(false);
  } else if (IsAppOpenAvailable(priorityIndex)) {
    // The reference can be dereferenced because IsAppOpenAvailable is true for AdMob only while
    // the adapter exists.
    TG_AdMob& admob = *_AdMob.Get();
    admob.OnAppOpenClosedEvent.Clear();
    admob.OnAppOpenClosedEvent.Add([self] {
      if (Tollgate* core = self.Get()) core->AppOpenCloseHandler();
    });
    // Banner and MREC step aside for the app-open ad and come back when it closes (the close
    // handler runs first: listeners run in the order added).
    if (checkAds && IsMRECBannerShowing()) {
      // Hidden only if it was showing, and the listener that brings it back is added only in that
      // case, so a hidden MREC does not appear after the ad.
      HideMRECBanner();
      admob.OnAppOpenClosedEvent.Add([self] {
        if (Tollgate* core = self.Get()) core->ShowMRECBanner(0);
      });
    }
    if (checkAds && IsBannerShowing()) {
      HideBanner();
      admob.OnAppOpenClosedEvent.Add([self] {
        if (Tollgate* core = self.Get()) core->ShowBanner(0);
      });
    }
    ToggleAppOpenLoader(true);
    fullScreenAdUp_ = true;
    // Held before the show: a close reported at once must find the hold and lift it.
    HoldBackgroundAds();
    admob.ShowAppOpen();
    AppOpenEvent("show", "background");
    Info("Showing App Open for network: " + Name(network));
  } else {
    Warning("Cannot show " + Name(network) + " App Open ad.");
    // Tries the next network; running past the end of the list produces the "fail" event and the
    // retry.
    ShowAppOpen(priorityIndex + 1, checkAds);
  }
  // While firstStart holds, the remaining formats have not been requested, and closing the ad is
  // what starts them. The recursion above can add this listener more than once, but RequestAds
  // acts only on its first call.
  if (firstStart) {
    OnAppOpenClosedEvent.Add([self] {
      if (Tollgate* core = self.Get()) {
        core->appOpenShownAtfirstStart = true;
        core->RequestAds();
      }
    });
  }
}

// Undoes what ShowAppOpen set up: the full-screen flag, the loader and the hold on background ads.
// The next ad is requested before the closed event is raised, so the listeners run last, with the
// state already restored.
void Tollgate::AppOpenCloseHandler() {
  fullScreenAdUp_ = false;
  ToggleAppOpenLoader(false);
  ResumeBackgroundAds();
  Info(Name(Networks::ADMOB) + " App Open Ad Closed !");
  RequestAppOpen(appOpenPriorityIndex);
  OnAppOpenClosedEvent.Invoke();
}

// ---- Full-screen ads on screen ----

bool Tollgate::RefuseWhileFullScreenAdIsUp(std::string_view format) {
  const Platform::Engine& engine = gameObject().engine();
  const Platform::MobileAds* admob = engine.FindSystem<Platform::MobileAds>();
  const Platform::LevelPlay* levelPlay = engine.FindSystem<Platform::LevelPlay>();
  // One sign is enough: the core's own flag, set around the show call, or either SDK reporting an
  // ad on screen. The SDK checks also cover ads for which the flag has already been cleared.
  const bool up =
      fullScreenAdUp_ || (admob && admob->ShowingAd()) || (levelPlay && levelPlay->ShowingFormat());
  if (up) {
    Warning("Cannot show " + std::string(format) + " ad: another full-screen ad is on screen.");
  }
  return up;
}

// ---- Interstitial ----

namespace {

// Both adapters name their interstitial notifications alike; the core wires them the same way.
template <class Adapter>
void WireInterstitialLoad(Tollgate& core, Adapter& adapter, Networks network,
                          std::function<void(Tollgate&, Networks)> onLoaded,
                          std::function<void(Tollgate&, Networks)> onFailed) {
  Platform::Ref<Tollgate> self(&core);
  // Listeners are replaced and not added to, because the same adapter is wired again on each
  // reload.
  adapter.OnInterstitialShowEvent.Clear();
  adapter.OnInterstitialShowEvent.Add([self, network] {
    if (self) {
      MirelGames::Shared::SharedUtils::Log(Name(network) + " Interstitial Ad Displayed !",
                                           MirelGames::Shared::SharedUtils::MessageSource::TG,
                                           MirelGames::Shared::SharedUtils::MessageTypes::Info);
      Tollgate::OnInterstitialAdShownEvent.Invoke();
    }
  });
  adapter.OnInterstitialLoadSuccessEvent.Clear();
  adapter.OnInterstitialLoadSuccessEvent.Add([self, network, onLoaded] {
    if (Tollgate* c = self.Get()) onLoaded(*c, network);
  });
  adapter.OnInterstitialLoadFailedEvent.Clear();
  adapter.OnInterstitialLoadFailedEvent.Add([self, network, onFailed] {
    if (Tollgate* c = self.Get()) onFailed(*c, network);
  });
}

}  // namespace

void Tollgate::RequestInterstitial() {
  if (!AdsAllowed()) {
    Info("Cannot request interstitial ads: " + AdsState());
    return;
  }
  const auto onLoaded = [](Tollgate& core, Networks network) {
    core.Info(Name(network) + " Interstitial Ad Loaded !");
    // The attempt counter is shared by both networks, so a success on one shortens the next delay
    // of the other as well.
    core.interstitialRetryAttempt = 0;
    // Cancels only this network's retry; one waiting for the other network or under AUTO still
    // runs.
    core.CancelRetry(core.interstitialRetries_[network]);
    OnInterstitialAdLoadSuccessEvent.Invoke();
  };
  const auto onFailed = [](Tollgate& core, Networks network) {
    core.Info(Name(network) + " Interstitial Ad Failed to load !");
    OnInterstitialAdLoadFailedEvent.Invoke();
    core.StartInterstitialRetry(network);
  };
  // Both networks load side by side, the mediation network first.
  if (TG_IronSource* ironSource = _IronSource.Get()) {
    const Networks network = Networks::MEDIATION;
    // A loaded ad is kept. That makes it fine to call this method for both networks when only one
    // needs a new ad.
    if (IsInterstitialAvailable(network)) {
      Info("Interstitial already loaded for network: " + Name(network));
    } else {
      WireInterstitialLoad(*this, *ironSource, network, onLoaded, onFailed);
      ironSource->RequestInterstitial();
      Info("Requesting interstitial for network: " + Name(network));
    }
  }
  if (TG_AdMob* admob = _AdMob.Get()) {
    const Networks network = Networks::ADMOB;
    if (IsInterstitialAvailable(network)) {
      Info("Interstitial already loaded for network: " + Name(network));
    } else {
      WireInterstitialLoad(*this, *admob, network, onLoaded, onFailed);
      admob->RequestInterstitial();
      Info("Requesting interstitial for network: " + Name(network));
    }
  }
}

void Tollgate::StartInterstitialRetry(Networks network) {
  Platform::RoutineHandle& retry = interstitialRetries_[network];
  // One retry at most waits per key. AUTO is a key of its own, used when a show attempt has found
  // no ad on any network.
  if (IsPending(retry)) return;
  retry = StartCoroutine(InterstitialRetryRoutine(network));
}

Platform::Routine Tollgate::InterstitialRetryRoutine(Networks network) {
  // Because of the shared counter, two failures in a row are spaced out: if mediation fails first
  // it waits 2 seconds, and AdMob failing next waits 4.
  interstitialRetryAttempt += 1;
  const double delay = BackOffDelay(interstitialRetryAttempt);
  // The cast makes the log read "2 seconds" and not "2.000000 seconds".
  Info("Retrying interstitial ad request in " + std::to_string(static_cast<int>(delay)) +
       " seconds for " + Name(network) + ".");
  co_await Platform::WaitForSecondsRealtime{delay};
  interstitialRetries_[network] = {};  // the request below may schedule the next one
  // Requests both networks whichever one failed; those with an ad ready are skipped.
  RequestInterstitial();
}

bool Tollgate::IsInterstitialAvailable(Networks network) {
  Info("Checking availability of interstitial for network: " + Name(network));
  if (network == Networks::MEDIATION) {
    const TG_IronSource* ironSource = _IronSource.Get();
    return ironSource && ironSource->isInterstitialAvailable;
  }
  if (network == Networks::ADMOB) {
    const TG_AdMob* admob = _AdMob.Get();
    return admob && admob->IsInterstitialAvailable();
  }
  Warning("Invalid network value (" + Name(network) + ") for interstitial ad.");
  return false;
}

// Shows an interstitial from one given network, or with AUTO from the first network in the list
// that has one. The search is recursive, and each step repeats the checks on ads being allowed and
// on another ad being up.
void Tollgate::ShowInterstitial(std::string_view placementName, Networks placementNetwork,
                                std::int32_t priorityIndex) {
  if (!AdsAllowed()) {
    Info("Cannot show interstitial ad: " + AdsState());
    return;
  }
  if (RefuseWhileFullScreenAdIsUp("Interstitial")) {
    // A refusal is still recorded as a failed show, so the statistics include it.
    InterstitialEvent("fail", placementName);
    return;
  }
  // A placement bound to one network looks its index up below, whatever index it came with.
  const bool bound = placementNetwork != Networks::AUTO;
  if (bound ? priorityIndex >= PriorityCount() : IsPastTheList(priorityIndex)) {
    // Loading is set going again with the usual back-off, so a later attempt has a chance of
    // finding an ad.
    StartInterstitialRetry(Networks::AUTO);
    Info("Interstitial Ad Failed to show: No Fill !");
    InterstitialEvent("fail", placementName);
    return;
  }
  Networks network = Networks::AUTO;
  if (bound) {
    network = placementNetwork;
    const std::vector<Networks> list = TGSettings::GetNetworkPriority();
    const auto found = std::find(list.begin(), list.end(), placementNetwork);
    priorityIndex = found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin());
  } else {
    network = *NetworkAt(priorityIndex);
  }
  Info("Trying to show Interstitial for network: " + Name(network));
  // Stops here for a list entry that has no interstitial adapter; the search does not go on past
  // it.
  if (network != Networks::ADMOB && network != Networks::MEDIATION) {
    Warning("Invalid network value (" + Name(network) + ") for interstitial ad.");
    return;
  }
  Platform::Ref<Tollgate> self(this);
  // Holds a weak reference and the network by value, because it runs after this method has
  // returned.
  const auto closeHandler = [self, network] {
    if (Tollgate* core = self.Get()) core->InterstitialCloseHandler(network);
  };
  if (network == Networks::MEDIATION && IsInterstitialAvailable(network)) {
    TG_IronSource& ironSource = *_IronSource.Get();
    ironSource.OnInterstitialCloseEvent.Clear();
    ironSource.OnInterstitialCloseEvent.Add(closeHandler);
    Info("Showing Interstitial for network: " + Name(network));
    HoldBackgroundAds();
    // Set before the adapter is told to show, so that a close reported during the call clears the
    // flag and is not overwritten afterwards.
    fullScreenAdUp_ = true;
    InterstitialEvent("show", placementName);
    ironSource.ShowInterstitial();
    return;
  }
  if (network == Networks::ADMOB && IsInterstitialAvailable(network)) {
    TG_AdMob& admob = *_AdMob.Get();
    admob.OnInterstitialCloseEvent.Clear();
    admob.OnInterstitialCloseEvent.Add(closeHandler);
    HoldBackgroundAds();
    fullScreenAdUp_ = true;
    admob.ShowInterstitial();
    InterstitialEvent("show", placementName);
    Info("Showing Interstitial for network: " + Name(network));
    return;
  }
  Warning("Cannot show " + Name(network) + " interstitial ad.");
  // Only AUTO moves on to the next network. With mediation and AdMob both empty it goes from 0 to
  // 1 to 2, where the check at the top ends it with "fail". A placement bound to one network stops
  // after that network.
  if (placementNetwork == Networks::AUTO) {
    ShowInterstitial(placementName, placementNetwork, priorityIndex + 1);
  }
}

// The flag is cleared first and the closed event raised last, so a listener may show another
// full-screen ad without being stopped by the core's own flag.
void Tollgate::InterstitialCloseHandler(Networks network) {
  fullScreenAdUp_ = false;
  Info(Name(network) + " Interstitial Ad Closed !");
  ResumeBackgroundAds();
  RequestInterstitial();
  OnInterstitialAdClosedEvent.Invoke();
}

// ---- Rewarded ----

namespace {

// Both adapters name their rewarded notifications alike; the core wires them the same way.
template <class Adapter>
void WireRewardedLoad(Tollgate& core, Adapter& adapter, Networks network,
                      std::int32_t priorityIndex, std::function<void(Tollgate&, Networks)> onLoaded,
                      std::function<void(Tollgate&, Networks, std::int32_t)> onFailed) {
  Platform::Ref<Tollgate> self(&core);
  adapter.OnRewardedShowEvent.Clear();
  adapter.OnRewardedShowEvent.Add([self, network] {
    if (self) {
      MirelGames::Shared::SharedUtils::Log(Name(network) + " rewarded Ad Displayed !",
                                           MirelGames::Shared::SharedUtils::MessageSource::TG,
                                           MirelGames::Shared::SharedUtils::MessageTypes::Info);
      Tollgate::OnRewardedVideoOpenEvent.Invoke();
    }
  });
  adapter.OnRewardedLoadSuccessEvent.Clear();
  adapter.OnRewardedLoadSuccessEvent.Add([self, network, onLoaded] {
    if (Tollgate* c = self.Get()) onLoaded(*c, network);
  });
  adapter.OnRewardedLoadFailedEvent.Clear();
  // The index is captured with the listener so that a failure resumes the pass from the network
  // that was asked.
  adapter.OnRewardedLoadFailedEvent.Add([self, network, priorityIndex, onFailed] {
    if (Tollgate* c = self.Get()) onFailed(*c, network, priorityIndex);
  });
}

}  // namespace

// Has no check for removed ads, unlike the other request methods in this file: a player who paid
// to remove ads can still choose to watch a rewarded video.
void Tollgate::RequestRewarded(std::int32_t priorityIndex) {
  if (IsPastTheList(priorityIndex)) {
    if (IsPending(rewardedRetry_)) return;  // the pass already waiting runs for this one too
    rewardedRetryAttempt += 1;
    RetryAfterGameTime(rewardedRetry_, BackOffDelay(rewardedRetryAttempt),
                       [this] { RequestRewarded(0); });
    return;
  }
  const Networks network = *NetworkAt(priorityIndex);
  // The complete and close handlers use this index to reload from the network asked last.
  rewardedPriorityIndex = priorityIndex;
  Info("Requesting rewarded for network: " + Name(network));
  const auto onLoaded = [](Tollgate& core, Networks loaded) {
    core.Info(Name(loaded) + " rewarded Ad Loaded !");
    core.rewardedRetryAttempt = 0;
    core.CancelRetry(core.rewardedRetry_);
    OnRewardedVideoLoadSuccessEvent.Invoke();
  };
  const auto onFailed = [](Tollgate& core, Networks failed, std::int32_t index) {
    core.Info(Name(failed) + " rewarded Ad Failed to load !");
    OnRewardedVideoLoadFailedEvent.Invoke();
    // Moves on to the next entry; after the last one the check at the top schedules a new pass
    // with a growing delay.
    core.RequestRewarded(index + 1);
  };
  if (network == Networks::MEDIATION) {
    TG_IronSource* ironSource = _IronSource.Get();
    if (!ironSource) {
      // No mediation adapter: the pass goes on to the next network.
      RequestRewarded(priorityIndex + 1);
      return;
    }
    WireRewardedLoad(*this, *ironSource, network, priorityIndex, onLoaded, onFailed);
    // The SDK loads rewarded videos by itself: one may be there already.
    if (ironSource->IsRewardedAvailable()) OnRewardedVideoLoadSuccessEvent.Invoke();
    // No load is requested from this network. Its own success or failure events carry the pass
    // forward from here.
    return;
  }
  if (network != Networks::ADMOB) {
    Warning("Invalid network value (" + Name(network) + ") for rewarded ad.");
    return;
  }
  TG_AdMob* admob = _AdMob.Get();
  if (!admob) return;
  WireRewardedLoad(*this, *admob, network, priorityIndex, onLoaded, onFailed);
  admob->RequestRewarded();
}

bool Tollgate::IsRewardedVideoAvailable(std::int32_t priorityIndex) {
  const std::optional<Networks> network = NetworkAt(priorityIndex);
  if (!network) return false;
  Info("Checking availability of rewarded for network: " + Name(*network));
  if (*network == Networks::MEDIATION) {
    const TG_IronSource* ironSource = _IronSource.Get();
    return ironSource && ironSource->IsRewardedAvailable();
  }
  if (*network == Networks::ADMOB) {
    const TG_AdMob* admob = _AdMob.Get();
    return admob && admob->IsRewardedAvailable();
  }
  Warning("Invalid network value (" + Name(*network) + ") for rewarded ad.");
  return false;
}

void Tollgate::ShowRewardedVideo(std::string_view placementName, std::int32_t priorityIndex) {
  if (IsPastTheList(priorityIndex)) {
    // Waits a fixed 15 seconds and does not raise the attempt counter. If a retry is already
    // waiting, its earlier schedule stands.
    if (!IsPending(rewardedRetry_))
      RetryAfterGameTime(rewardedRetry_, 15.0, [this] { RequestRewarded(0); });
    Info("Rewarded Ad Failed to show: No Fill !");
    RewardedVideoEvent("fail", placementName);
    // The game waits for either a complete or a failed event after asking for a video, so each way
    // out without a show has to raise the failed one.
    OnRewardedVideoFailedEvent.Invoke();
    return;
  }
  const Networks network = *NetworkAt(priorityIndex);
  if (network != Networks::ADMOB && network != Networks::MEDIATION) {
    Warning("Invalid network value (" + Name(network) + ") for rewarded ad.");
    OnRewardedVideoFailedEvent.Invoke();
    return;
  }
  if (IsRewardedVideoAvailable(priorityIndex)) {
    // Checked only once a video has been found, so a refusal means that a video was ready but the
    // screen was taken.
    if (RefuseWhileFullScreenAdIsUp("rewarded")) {
      RewardedVideoEvent("fail", placementName);
      OnRewardedVideoFailedEvent.Invoke();
      return;
    }
    Platform::Ref<Tollgate> self(this);
    // Reset before every show; a true left from the previous video would make the close handler
    // skip a video that earned nothing.
    rewardGranted_ = false;
    const auto complete = [self, network] {
      if (Tollgate* core = self.Get()) core->RewardedCompleteHandler(network);
    };
    // A video closed before its end earns nothing; the game must still get its ads back.
    const auto closed = [self, network] {
      if (Tollgate* core = self.Get()) core->RewardedCloseHandler(network);
    };
    // A generic lambda, since the two adapters are unrelated types that share event names. It
    // captures by reference, so it may be used only within this call, while the two handlers it
    // installs are copied.
    const auto wire = [&](auto& adapter) {
      adapter.OnRewardedCompleteEvent.Clear();
      adapter.OnRewardedCompleteEvent.Add(complete);
      adapter.OnRewardedCloseEvent.Clear();
      adapter.OnRewardedCloseEvent.Add(closed);
    };
    Info("Showing rewarded for network: " + Name(network));
    // Hold and flag are in place before the show call, because its complete or close handler has
    // to find them to undo them.
    HoldBackgroundAds();
    fullScreenAdUp_ = true;
    RewardedVideoEvent("show", placementName);
    if (network == Networks::ADMOB) {
      TG_AdMob& admob = *_AdMob.Get();
      wire(admob);
      admob.ShowRewarded();
    } else {
      TG_IronSource& ironSource = *_IronSource.Get();
      wire(ironSource);
      ironSource.ShowRewardedVideo();
    }
    return;
  }
  Warning("Cannot show " + Name(network) + " rewarded ad.");
  // Goes on with the next network. When none has a video, the call ends in the branch at the top,
  // which reports the failure once.
  ShowRewardedVideo(placementName, priorityIndex + 1);
}

// The reward path. Setting rewardGranted_ makes the close event that follows only clear the flag,
// so ads are resumed, the next video requested and the game informed just once.
void Tollgate::RewardedCompleteHandler(Networks network) {
  rewardGranted_ = true;
  fullScreenAdUp_ = false;
  Info(Name(network) + " Rewarded Ad complete !");
  ResumeBackgroundAds();
  RequestRewarded(rewardedPriorityIndex);
  OnRewardedVideoCompleteEvent.Invoke();
}

void Tollgate::RewardedCloseHandler(Networks network) {
  // Cleared even when the reward was granted, because the closing ends the ad in both cases.
  fullScreenAdUp_ = false;
  if (rewardGranted_) return;  // the complete handler has resumed and requested already
  Info(Name(network) + " Rewarded Ad closed before its reward !");
  ResumeBackgroundAds();
  RequestRewarded(rewardedPriorityIndex);
  // Tells the game that no reward is due; it comes after the resume and the reload, like the
  // complete event on the other path.
  OnRewardedVideoFailedEvent.Invoke();
}

// ---- House video ----

bool Tollgate::IsSpotlightAdAvailable() {
  TG_MirelAds* mirelAds = _MirelAds.Get();
  if (!mirelAds) return false;
  if (mirelAds->IsSpotlightAdAvailable()) return true;
  // Asking also starts a load when nothing is ready, so a game that polls this method gets a video
  // eventually.
  mirelAds->RequestSpotlightAd();
  return false;
}
void Tollgate::ShowSpotlightAd() {
  if (!AdsAllowed()) {
    Info("Cannot show spotlight ad: " + AdsState());
    return;
  }
  TG_MirelAds* mirelAds = _MirelAds.Get();
  if (!mirelAds) return;
  if (mirelAds->IsSpotlightAdAvailable()) {
    mirelAds->ShowSpotlightAd();
  } else {
    // Nothing is shown on this call; the load only prepares a later one.
    mirelAds->RequestSpotlightAd();
  }
}
void Tollgate::HideSpotlightAd() {
  // Not tied to AdsAllowed, so a video already showing can be hidden even if ads have been removed
  // in the meantime.
  if (TG_MirelAds* mirelAds = _MirelAds.Get()) mirelAds->HideSpotlightAd();
}

// ---- Analytics ----

void Tollgate::PlayButtonEvent() {
  GenericDesignEvent("play_btn");
}
void Tollgate::ShopOpenEvent() {
  GenericDesignEvent("shop_open");
}
void Tollgate::ShopExitEvent() {
  GenericDesignEvent("shop_exit");
}
void Tollgate::UnlockAllPanelOpenEvent() {
  GenericDesignEvent("unlock_all_panel_open");
}
void Tollgate::UnlockAllPanelCloseEvent() {
  GenericDesignEvent("unlock_all_panel_close");
}
void Tollgate::GamePauseEvent() {
  GenericDesignEvent("game_paused");
}
void Tollgate::GameResumeEvent() {
  GenericDesignEvent("game_resumed");
}
// Names are lowered so that "Shop_Open" and "shop_open" count as one event. Before the analytics
// wrapper exists, events are dropped without a log line and are not queued.
void Tollgate::GenericDesignEvent(std::string_view EventName) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->GenericDesignEvent(Lower(EventName));
  }
}
void Tollgate::GenericProgressionStart(std::string_view eventName) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    // The lowered text is a temporary that lives until the call returns, which is long enough for
    // the wrapper's string_view parameter.
    analytics->GenericProgressionStart(Lower(eventName));
  }
}
void Tollgate::GenericProgressionComplete(std::string_view eventName) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->GenericProgressionComplete(Lower(eventName));
  }
}
void Tollgate::GenericProgressionFail(std::string_view eventName) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->GenericProgressionFail(Lower(eventName));
  }
}
void Tollgate::ProgressionStart(std::string_view EventName, std::int32_t Index) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->ProgressionStart(Lower(EventName), Index);
  }
}
void Tollgate::ProgressionComplete(std::string_view EventName, std::int32_t Index) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->ProgressionComplete(Lower(EventName), Index);
  }
}
void Tollgate::ProgressionFail(std::string_view EventName, std::int32_t Index) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->ProgressionFail(Lower(EventName), Index);
  }
}
void Tollgate::ResourceAddedEvent(std::string_view Currency, float Amount,
                                  std::string_view ResourceType, std::string_view ItemId) {
  // Unlike event names, the currency, type and item id keep their case, so callers must spell them
  // the same way each time.
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->ResourceAddedEvent(Currency, Amount, ResourceType, ItemId);
  }
}
void Tollgate::ResourceSpentEvent(std::string_view Currency, float Amount,
                                  std::string_view ResourceType, std::string_view ItemId) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->ResourceSpentEvent(Currency, Amount, ResourceType, ItemId);
  }
}
void Tollgate::MirelAdDisplayed(std::string_view appName) {
  // The app name is forwarded as given, without lowering.
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) analytics->MirelAdDisplayed(appName);
}
void Tollgate::MirelAdClicked(std::string_view appName) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) analytics->MirelAdClicked(appName);
}
void Tollgate::AppOpenEvent(std::string_view eventType, std::string_view adPlacement) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    // Only the placement is lowered. The event type goes through unchanged and must already be
    // lower case, because the wrapper compares it with "show" and "fail" exactly.
    analytics->AppOpenEvent(eventType, Lower(adPlacement));
  }
}
void Tollgate::BannerEvent(std::string_view eventType, std::string_view adPlacement) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->BannerEvent(eventType, Lower(adPlacement));
  }
}
void Tollgate::MRECEvent(std::string_view eventType, std::string_view adPlacement) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->MRECEvent(eventType, Lower(adPlacement));
  }
}
void Tollgate::InterstitialEvent(std::string_view eventType, std::string_view adPlacement) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->InterstitialEvent(eventType, Lower(adPlacement));
  }
}
void Tollgate::RewardedVideoEvent(std::string_view eventType, std::string_view adPlacement) {
  if (TG_GameAnalytics* analytics = _GameAnalytics.Get()) {
    analytics->RewardedVideoEvent(eventType, Lower(adPlacement));
  }
}
