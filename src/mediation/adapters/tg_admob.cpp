/*
 * Connects the ad SDK to the game's ad events for app open, interstitial, rewarded, medium
 * rectangle and standard banner ads. Initialize must come first, because it fills adUnits, from
 * which the requests take their ids. A request sets its format's in-queue flag, drops the old ad
 * and starts a load; the answer clears the flag and raises a success or failure event. Full-screen
 * ads get their callbacks after loading, banner views before it. Callbacks hold a Ref to the
 * component and test it, since it may be destroyed before the SDK answers. Paid callbacks meet in
 * OnAdPaidEvent, which forwards to the core.
 */
#include "mediation/adapters/tg_admob.h"

#include <sstream>
#include <utility>

#include "mediation/core/tollgate.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/admob_app_open_ad.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/admob_interstitial_ad.h"
#include "platform/services/admob_rewarded_ad.h"
#include "platform/services/mobile_ads.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Shared::Platforms;
using MirelGames::Shared::SharedUtils;
using MirelGames::Tollgate::AdMobAdUnits;
using Platform::AdMobAdError;
using Platform::AdMobAdValue;

// The ad network's published test units.
AdMobAdUnits AndroidTestUnits() {
  AdMobAdUnits units;
  units.BannerId = "ca-app-pub-3940256099942544/6300978111";
  units.AppOpenId = "ca-app-pub-3940256099942544/9257395921";
  // The medium rectangle can share the banner unit because its size is chosen when
  // RequestMRECBanner builds the view, not by the unit id.
  units.MrecId = units.BannerId;
  units.InterstitialId = "ca-app-pub-3940256099942544/1033173712";
  units.RewardedId = "ca-app-pub-3940256099942544/5224354917";
  return units;
}
AdMobAdUnits IosTestUnits() {
  AdMobAdUnits units;
  units.BannerId = "ca-app-pub-3940256099942544/2934735716";
  units.AppOpenId = "ca-app-pub-3940256099942544/5575463023";
  units.MrecId = units.BannerId;
  units.InterstitialId = "ca-app-pub-3940256099942544/4411468910";
  units.RewardedId = "ca-app-pub-3940256099942544/1712485313";
  return units;
}

void Info(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Info);
}
void Warning(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Warning);
}

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

std::string WithPrefix(std::string_view text) {
  return std::string(TG_AdMob::prefix) + std::string(text);
}

// "{0} (currency: {1}, value: {2}" as the app-open and banner paid logs write it.
std::string PaidLine(std::string_view head, const AdMobAdValue& value) {
  return std::string(head) + " (currency: " + value.CurrencyCode +
         ", value: " + std::to_string(value.Value);
}

// "(1500 USD)." as the full-screen paid logs write it.
std::string AmountLine(std::string_view head, const AdMobAdValue& value) {
  // Value is printed as it arrives, without conversion. The prefix is added here, so callers pass
  // a bare head.
  return WithPrefix(head) + " (" + std::to_string(value.Value) + " " + value.CurrencyCode + ").";
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 10.0 becomes 10
// and 0.5 stays 0.5, where std::to_string would write 10.000000.
std::string DecimalText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

TG_AdMob::TG_AdMob() = default;
TG_AdMob::~TG_AdMob() = default;

// ---- Shared helpers ----

bool TG_AdMob::AdsAllowed() const {
  // Ads must be switched on and their removal not bought. This gates the interstitial, medium
  // rectangle and banner requests and the app-open show. The rewarded methods do not ask it, so
  // rewarded ads still load and show after a removal purchase.
  return TGSettings::IsAdvertisementsEnabled() && !TGSettings::IsRemoveAdsPurchased();
}

std::string TG_AdMob::AdsStateText() const {
  return std::string("Ads State (") + BoolText(TGSettings::IsAdvertisementsEnabled()) +
         " | Ads Removed (" + BoolText(TGSettings::IsRemoveAdsPurchased()) + ")";
}

Platform::AdMobAdRequest TG_AdMob::NewRequest() const {
  Platform::AdMobAdRequest request;
  // The consent component stores the user's decision; without one yet, consent is assumed, as
  // the core assumes it.
  const Platform::Preferences& preferences = Platform::Engine::Current().preferences();
  // A missing key counts as consent, and so does a stored 1; another stored value does not. With 0
  // stored, the request carries npa=1, which asks the network for non-personalised ads. The key is
  // read for each request, so a changed decision applies from the next load.
  const bool consent = !preferences.HasKey(Tollgate::ConsentStateKey) ||
                       preferences.GetInt(Tollgate::ConsentStateKey) == 1;
  if (!consent) request.extras["npa"] = "1";
  return request;
}

// ---- Start ----

void TG_AdMob::Initialize() {
  Platform::MobileAds& sdk = Platform::MobileAds::Instance();
  sdk.SetiOSAppPauseOnBackground(true);
  // The ad callbacks change component state and invoke game listeners, which belongs on the main
  // thread, so this is set before any ad is loaded.
  sdk.SetRaiseAdEventsOnMainThread(true);

  AdMobAdUnits* record = TGSettings::GetAdmobAdUnitsRecord();
  // Test mode writes the test ids into the settings record itself, ahead of the copy below, so the
  // record and adUnits agree. A platform that is neither Apple nor Google keeps the units it had.
  if (record && TGSettings::GetTestMode()) {
    const Platforms platform = TGSettings::GetPlatform();
    if (platform == Platforms::Apple) *record = IosTestUnits();
    if (platform == Platforms::Google) *record = AndroidTestUnits();
  }
  if (record) {
    adUnits = *record;
  } else {
    // Replaces whatever an earlier Initialize copied, so old ids cannot linger when the record is
    // gone.
    adUnits = {};
    Warning(WithPrefix("No ad units are set for this platform; ad requests will fail."));
  }

  Platform::AdMobRequestConfiguration configuration;
  // Both answers are sent explicitly, so a false setting is reported as not child-directed instead
  // of being left unspecified. It is set before the SDK starts, so that it covers the first ad
  // request.
  configuration.tagForChildDirectedTreatment =
      TGSettings::IsChildDirected() ? Platform::AdMobTag::True : Platform::AdMobTag::False;
  sdk.SetRequestConfiguration(configuration);

  Platform::Ref<TG_AdMob> self(this);
  // The answer can arrive after the component is gone, hence the Ref. It is tested again after the
  // event, because a listener may destroy the component, and once more in the later update turn
  // that works out the MREC position.
  sdk.Initialize([self](const Platform::AdMobInitializationStatus&) {
    if (!self) return;
    Info("AdMob: Initialization complete.");
    self->OnNetworkInitializeSuccess.Invoke();
    if (!self) return;
    Platform::MobileAds::Instance().ExecuteInUpdate([self] {
      if (self) self->SetMRECPosition();
    });
  });
}

void TG_AdMob::SetMRECPosition() {
  const auto value = static_cast<std::int32_t>(TGSettings::GetMRECPosition());
  // Settings count positions from 1 to 7 while the SDK enum is used from 0 to 6, so one is
  // subtracted: 1 becomes 0 and 7 becomes 6. Zero, a negative number or anything above 7 takes the
  // fallback, which keeps an out-of-range number from being cast to the enum.
  if (value >= 1 && value <= 7) {
    mrecPosition = static_cast<Platform::AdMobAdPosition>(value - 1);
  } else {
    Warning("AdMob: MREC Position not set. Defaulting to Bottom.");
    mrecPosition = Platform::AdMobAdPosition::BottomLeft;
  }
}

// ---- App open ----

void TG_AdMob::RequestAppOpen() {
  if (isAppOpenRequestInQueue) {
    Warning("AdMob: Cannot show App Open ad, another request is already in queue.");
    return;
  }
  // Stays set until OnAppOpenLoaded clears it on either outcome. If a failure left it set, no
  // later app-open request would get through.
  isAppOpenRequestInQueue = true;
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  Info("AdMob: Requesting App Open ad.");
  Platform::Ref<TG_AdMob> self(this);
  Platform::AdMobAppOpenAd::Load(adUnits.AppOpenId, NewRequest(),
                                 [self](std::shared_ptr<Platform::AdMobAppOpenAd> ad,
                                        const std::optional<AdMobAdError>& error) {
                                   if (self) self->OnAppOpenLoaded(std::move(ad), error);
                                 });
}

void TG_AdMob::OnAppOpenLoaded(std::shared_ptr<Platform::AdMobAppOpenAd> ad,
                               const std::optional<AdMobAdError>& error) {
  if (error || !ad) {
    if (error) {
      Warning("App open ad failed to load an ad with error: " + error->GetMessage());
    } else {
      Warning(
          "AdMob: Unexpected error: App open ad load event fired with  null ad and null error.");
    }
    // Cleared before the event so that a listener can request again from inside it.
    isAppOpenRequestInQueue = false;
    OnAppOpenLoadFailedEvent.Invoke();
    return;
  }
  Info("AdMob: App open ad loaded.");
  isAppOpenRequestInQueue = false;
  appOpenAd = ad;
  // The deadline is on the realtime clock. With a timeout of T seconds, an ad loaded at 100 s
  // counts as available while the clock is below 100 + T.
  appOpenExpireTime = Platform::Time::realtimeSinceStartup() + APPOPEN_TIMEOUT;
  Platform::Ref<TG_AdMob> self(this);
  // The ad and its deadline are stored and the queue is free by now, so a listener may show the ad
  // from inside this event. The ad parameter keeps the object alive even if the listener empties
  // appOpenAd.
  OnAppOpenLoadSuccessEvent.Invoke();
  // A listener may already have asked for the show; the callbacks still come before the SDK
  // reports anything, because it answers in its own later turn.
  if (self) AttachAppOpenCallbacks(*ad);
}

void TG_AdMob::AttachAppOpenCallbacks(Platform::AdMobAppOpenAd& ad) {
  Platform::Ref<TG_AdMob> self(this);
  // The callbacks are stored in the ad, so capturing a shared_ptr to it would make the ad own
  // itself and never be freed. The weak pointer avoids that cycle; the paid handler locks it to
  // read the response and unit id, and does nothing once the ad is gone. shared_from_this is cast
  // down to the concrete ad type first.
  std::weak_ptr<Platform::AdMobAppOpenAd> weak =
      std::static_pointer_cast<Platform::AdMobAppOpenAd>(ad.shared_from_this());
  ad.OnAdPaid.Add([self, weak](const AdMobAdValue& value) {
    const auto held = weak.lock();
    if (!self || !held) return;
    self->OnAdPaidEvent(value, held->GetResponseInfo(), "appopen", held->GetAdUnitID());
    Info(PaidLine("AdMob: App open ad received a paid event.", value));
  });
  ad.OnAdImpressionRecorded.Add([self] {
    if (self) Info("AdMob: App open ad recorded an impression.");
  });
  ad.OnAdClicked.Add([self] {
    if (self) Info("AdMob: App open ad recorded a click.");
  });
  ad.OnAdFullScreenContentOpened.Add([self] {
    if (self) Info("AdMob: App open ad opened.");
  });
  ad.OnAdFullScreenContentClosed.Add([self] {
    if (!self) return;
    Info("AdMob: App open ad closed.");
    self->OnAppOpenClosedEvent.Invoke();
  });
  ad.OnAdFullScreenContentFailed.Add([self](const AdMobAdError& error) {
    if (!self) return;
    Warning("AdMob: App open ad failed to open full screen content with error: " +
            error.GetMessage());
    // The show is over: the closed notification lets the caller hide its loader, resume and
    // request the next ad instead of waiting for a close that never comes.
    self->OnAppOpenClosedEvent.Invoke();
  });
}

bool TG_AdMob::IsAppOpenAvailable() const {
  // The expiry is optional and is tested before it is dereferenced. The comparison is strict, so
  // an ad stops being available at the exact moment of its deadline.
  return appOpenAd && appOpenAd->CanShowAd() && appOpenExpireTime &&
         Platform::Time::realtimeSinceStartup() < *appOpenExpireTime;
}

void TG_AdMob::ShowAppOpen() {
  // Asked again at show time, because ads may have been removed since this one was loaded.
  if (!AdsAllowed()) {
    Warning("Cannot show AdMob AppOpen ad: " + AdsStateText());
    return;
  }
  if (!IsAppOpenAvailable()) {
    Warning("AdMob: App Open ad is not available.");
    return;
  }
  // The local copy keeps the ad alive if a show listener requests a new one and so empties the
  // member. After the event only this copy is used, so the component needs no further check.
  const std::shared_ptr<Platform::AdMobAppOpenAd> ad = appOpenAd;
  OnAppOpenShowEvent.Invoke();
  ad->Show();
}

// ---- Interstitial ----

void TG_AdMob::RequestInterstitial() {
  // A request is refused while an ad is showing because the code below destroys the held ad, which
  // would be the one on screen. The inner branches find the reason to log: with the queue and
  // showing flags ruled out, the last branch can only mean that ads are not allowed.
  if (!AdsAllowed() || isInterstitialRequestInQueue || isInterstitialAdShowing) {
    if (isInterstitialRequestInQueue) {
      Info("AdMob: Cannot request AdMob Interstitial ad, another request is already in queue.");
    } else if (isInterstitialAdShowing) {
      Info("AdMob: Cannot request AdMob Interstitial ad, another ad is already showing.");
    } else {
      Info(WithPrefix("Cannot request AdMob Interstitial ad: " + AdsStateText()));
    }
    return;
  }
  // Tested before the flag is set: leaving after that point would mark a request as queued with no
  // load to clear it.
  if (adUnits.InterstitialId.empty()) {
    Warning("Cannot request AdMob Interstitial ad: AdUnit is empty");
    return;
  }
  isInterstitialRequestInQueue = true;
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  Info("AdMob: Requesting Interstitial Ad");
  Platform::Ref<TG_AdMob> self(this);
  Platform::AdMobInterstitialAd::Load(adUnits.InterstitialId, NewRequest(),
                                      [self](std::shared_ptr<Platform::AdMobInterstitialAd> ad,
                                             const std::optional<AdMobAdError>& error) {
                                        if (self) self->OnInterstitialLoaded(std::move(ad), error);
                                      });
}

void TG_AdMob::OnInterstitialLoaded(std::shared_ptr<Platform::AdMobInterstitialAd> ad,
                                    const std::optional<AdMobAdError>& error) {
  if (error || !ad) {
    if (error) {
      Warning("AdMob: Interstitial ad failed to load an ad with error : " + error->ToString());
    } else {
      Warning(
          "AdMob: Unexpected error: Interstitial load event fired with null ad and null error.");
    }
    isInterstitialRequestInQueue = false;
    OnInterstitialLoadFailedEvent.Invoke();
    return;
  }
  Info(WithPrefix("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString()));
  // The ad is stored and the queue released before the event, so a listener finds
  // IsInterstitialAvailable up to date and can show the ad at once.
  interstitialAd = ad;
  isInterstitialRequestInQueue = false;
  Platform::Ref<TG_AdMob> self(this);
  OnInterstitialLoadSuccessEvent.Invoke();
  if (self) AttachInterstitialCallbacks(*ad);
}

void TG_AdMob::AttachInterstitialCallbacks(Platform::AdMobInterstitialAd& ad) {
  Platform::Ref<TG_AdMob> self(this);
  std::weak_ptr<Platform::AdMobInterstitialAd> weak =
      std::static_pointer_cast<Platform::AdMobInterstitialAd>(ad.shared_from_this());
  ad.OnAdPaid.Add([self, weak](const AdMobAdValue& value) {
    const auto held = weak.lock();
    if (!self || !held) return;
    Info(AmountLine("Interstitial ad paid", value));
    self->OnAdPaidEvent(value, held->GetResponseInfo(), "interstitial", held->GetAdUnitID());
  });
  ad.OnAdImpressionRecorded.Add([self] {
    if (self) Info("AdMob: Interstitial ad recorded an impression.");
  });
  ad.OnAdClicked.Add([self] {
    if (self) Info("AdMob: Interstitial ad was clicked.");
  });
  ad.OnAdFullScreenContentOpened.Add([self] {
    if (self) Info("AdMob: Interstitial ad full screen content opened.");
  });
  ad.OnAdFullScreenContentClosed.Add([self] {
    if (!self) return;
    Info("AdMob: Interstitial ad full screen content closed.");
    // Cleared before the event, because RequestInterstitial refuses while it is set and a close
    // listener may want to request the next ad.
    self->isInterstitialAdShowing = false;
    self->OnInterstitialCloseEvent.Invoke();
  });
  ad.OnAdFullScreenContentFailed.Add([self, weak](const AdMobAdError& error) {
    if (!self) return;
    if (const auto failed = weak.lock()) {
      failed->Destroy();
      // Compared before the reset: if a newer load has already replaced the failed ad, the member
      // holds a different one that must stay.
      if (self->interstitialAd == failed) self->interstitialAd.reset();
    }
    Info(WithPrefix("Interstitial ad failed to open full screen content with error : " +
                    error.GetMessage()));
    // Nothing is on screen any more: without this the showing flag would refuse every later
    // request, and the caller would wait for a close that never comes.
    self->isInterstitialAdShowing = false;
    self->OnInterstitialCloseEvent.Invoke();
  });
}

// Holding an ad is not enough: after a normal close the used ad stays in interstitialAd until the
// next request replaces it, so the SDK is asked as well.
bool TG_AdMob::IsInterstitialAvailable() const {
  return interstitialAd && interstitialAd->CanShowAd();
}

void TG_AdMob::ShowInterstitial() {
  // An ad that is held but can no longer be shown goes to the SDK, which reports the failed
  // show; only a missing ad is refused here.
  if (!interstitialAd) {
    Warning("AdMob: Interstitial ad is not available.");
    return;
  }
  Info("AdMob: Showing Interstitial Ad.");
  const std::shared_ptr<Platform::AdMobInterstitialAd> ad = interstitialAd;
  Platform::Ref<TG_AdMob> self(this);
  OnInterstitialShowEvent.Invoke();
  if (!self) return;
  ad->Show();
  // Set after Show, which works because the SDK reports a close or failure in a later turn. A
  // report from inside Show would clear the flag first, and this line would set it again.
  isInterstitialAdShowing = true;
}

// ---- Rewarded ----

void TG_AdMob::RequestRewarded() {
  if (adUnits.RewardedId.empty()) {
    Warning("Cannot show AdMob Rewarded ad: AdUnit is empty");
    return;
  }
  if (isrewardedRequestInQueue) {
    Info("AdMob: Cannot show Rewarded ad, another request is already in queue.");
    return;
  }
  isrewardedRequestInQueue = true;
  if (rewardedAd) {
    // From here until the load answers, IsRewardedAvailable is false, so callers should request
    // only when they are done with the ad they hold.
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  Info("AdMob: Requesting Rewarded Ad");
  Platform::Ref<TG_AdMob> self(this);
  Platform::AdMobRewardedAd::Load(adUnits.RewardedId, NewRequest(),
                                  [self](std::shared_ptr<Platform::AdMobRewardedAd> ad,
                                         const std::optional<AdMobAdError>& error) {
                                    if (self) self->OnRewardedLoaded(std::move(ad), error);
                                  });
}

void TG_AdMob::OnRewardedLoaded(std::shared_ptr<Platform::AdMobRewardedAd> ad,
                                const std::optional<AdMobAdError>& error) {
  if (error || !ad) {
    if (error) {
      Warning("AdMob: Rewarded ad failed to load an ad with error : " + error->GetMessage());
    } else {
      Warning("AdMob: Unexpected error: Rewarded load event fired with null ad and null error.");
    }
    isrewardedRequestInQueue = false;
    OnRewardedLoadFailedEvent.Invoke();
    return;
  }
  Info(WithPrefix("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString()));
  rewardedAd = ad;
  isrewardedRequestInQueue = false;
  Platform::Ref<TG_AdMob> self(this);
  // A listener can call ShowRewarded from here, since the ad is held and the queue is free. It can
  // also destroy the component, in which case no callbacks are attached.
  OnRewardedLoadSuccessEvent.Invoke();
  if (self) AttachRewardedCallbacks(*ad);
}

void TG_AdMob::AttachRewardedCallbacks(Platform::AdMobRewardedAd& ad) {
  Platform::Ref<TG_AdMob> self(this);
  std::weak_ptr<Platform::AdMobRewardedAd> weak =
      std::static_pointer_cast<Platform::AdMobRewardedAd>(ad.shared_from_this());
  ad.OnAdPaid.Add([self, weak](const AdMobAdValue& value) {
    const auto held = weak.lock();
    if (!self || !held) return;
    Info(AmountLine("Rewarded ad paid", value));
    self->OnAdPaidEvent(value, held->GetResponseInfo(), "rewarded", held->GetAdUnitID());
  });
  ad.OnAdImpressionRecorded.Add([self] {
    if (self) Info("AdMob: Rewarded ad recorded an impression.");
  });
  ad.OnAdClicked.Add([self] {
    if (self) Info("AdMob: Rewarded ad was clicked.");
  });
  ad.OnAdFullScreenContentOpened.Add([self] {
    if (self) Info("AdMob: Rewarded ad full screen content opened.");
  });
  ad.OnAdFullScreenContentClosed.Add([self] {
    if (!self) return;
    Info("AdMob: Rewarded ad full screen content closed.");
    // A close says nothing about the reward, as it also follows when the player leaves early.
    // OnRewardedCompleteEvent, raised from ShowRewarded, is the one to grant on.
    self->OnRewardedCloseEvent.Invoke();
  });
  ad.OnAdFullScreenContentFailed.Add([self, weak](const AdMobAdError& error) {
    if (!self) return;
    if (const auto failed = weak.lock()) {
      failed->Destroy();
      if (self->rewardedAd == failed) self->rewardedAd.reset();
    }
    Info(WithPrefix("Rewarded ad failed to open full screen content with error : " +
                    error.GetMessage()));
    // No reward: the show ends here, as a close before the end would.
    self->OnRewardedCloseEvent.Invoke();
  });
}

bool TG_AdMob::IsRewardedAvailable() const {
  return rewardedAd && rewardedAd->CanShowAd();
}

void TG_AdMob::ShowRewarded() {
  // Refuses only a missing ad. One that the SDK can no longer show still goes to Show, and the
  // failure returns through the failed handler, which raises the close event.
  if (!rewardedAd) {
    Warning("AdMob: Rewarded ad is not available.");
    return;
  }
  Info("AdMob: Showing Rewarded Ad.");
  const std::shared_ptr<Platform::AdMobRewardedAd> ad = rewardedAd;
  Platform::Ref<TG_AdMob> self(this);
  OnRewardedShowEvent.Invoke();
  if (!self) return;
  // Runs when the reward is earned, separately from the close callback. Amount and type are only
  // logged here; the event is raised without them, so its listener has to know what to grant.
  ad->Show([self](const Platform::AdMobReward& reward) {
    if (!self) return;
    Info("Rewarded ad granted a reward: " + DecimalText(reward.Amount) + " " + reward.Type);
    self->OnRewardedCompleteEvent.Invoke();
  });
}

// ---- MREC ----

void TG_AdMob::RequestMRECBanner() {
  // Disallowed ads and a load in progress share one message. When the logged state says ads are
  // enabled and not removed, the cause was a load already running.
  if (!AdsAllowed() || isMRECRequestInQueue) {
    Info("Cannot show AdMob MREC ad: " + AdsStateText());
    return;
  }
  if (adUnits.MrecId.empty()) {
    Warning("Cannot show AdMob MREC ad: AdUnit is empty");
    return;
  }
  isMRECRequestInQueue = true;
  if (mrecBannerAd) {
    mrecBannerAd->Destroy();
    mrecBannerAd.reset();
  }
  Info("AdMob: Requesting MREC Banner Ad");
  // The view takes its position when it is built, so a later change of mrecPosition shows only
  // after the next request.
  mrecBannerAd = std::make_shared<Platform::AdMobBannerView>(
      adUnits.MrecId, Platform::AdMobAdSize::MediumRectangle(), mrecPosition);
  // Attached before LoadAd so that no answer can arrive without a handler. The full-screen formats
  // cannot do this, because their ad object does not exist until the load has finished.
  AttachMRECCallbacks(*mrecBannerAd);
  mrecBannerAd->LoadAd(NewRequest());
}

void TG_AdMob::AttachMRECCallbacks(Platform::AdMobBannerView& view) {
  Platform::Ref<TG_AdMob> self(this);
  std::weak_ptr<Platform::AdMobBannerView> weak = view.weak_from_this();
  view.OnBannerAdLoaded.Add([self, weak] {
    // A view that was replaced stops locking once its last owner lets go, and its late answer then
    // leaves the flags of the newer request alone.
    const auto held = weak.lock();
    if (!self || !held) return;
    Info(WithPrefix("MREC Banner view loaded an ad with response : " +
                    held->GetResponseInfo().value_or(Platform::AdMobResponseInfo{}).ToString()));
    self->isMRECRequestInQueue = false;
    // A banner view appears by itself once loaded, without a call to Show, so the showing flag and
    // the show event belong here.
    self->isMRECAdShowing = true;
    // Show is announced before load success; the standard banner raises the two in the opposite
    // order. The component is tested in between because the first listener may destroy it.
    self->OnMRECBannerShowEvent.Invoke();
    if (self) self->OnMRECBannerLoadSuccessEvent.Invoke();
  });
  view.OnBannerAdLoadFailed.Add([self](const AdMobAdError& error) {
    if (!self) return;
    Warning("AdMob: MREC Banner ad failed to load with error: " + error.GetMessage());
    self->isMRECRequestInQueue = false;
    self->isMRECAdShowing = false;
    // A view that failed stays empty: the next show must load a new one, not show nothing.
    if (self->mrecBannerAd) {
      self->mrecBannerAd->Destroy();
      self->mrecBannerAd.reset();
    }
    self->OnMRECBannerLoadFailedEvent.Invoke();
  });
  view.OnAdPaid.Add([self, weak](const AdMobAdValue& value) {
    const auto held = weak.lock();
    if (!self || !held) return;
    // The response of a banner view is optional, so an empty one is passed on when there is none.
    self->OnAdPaidEvent(value, held->GetResponseInfo().value_or(Platform::AdMobResponseInfo{}),
                        "mrec", held->GetAdUnitID());
    Info(PaidLine("AdMob: MREC Banner ad received a paid event.", value));
  });
  view.OnAdImpressionRecorded.Add([self] {
    if (self) Info("AdMob: MREC Banner view recorded an impression.");
  });
  view.OnAdClicked.Add([self] {
    if (!self) return;
    Info("AdMob: MREC Banner view was clicked.");
    self->OnMRECBannerClickedEvent.Invoke();
  });
  view.OnAdFullScreenContentOpened.Add([self] {
    if (self) Info("AdMob: MREC Banner view full screen content opened.");
  });
  view.OnAdFullScreenContentClosed.Add([self] {
    if (self) Info("AdMob: MREC Banner view full screen content closed.");
  });
}

// Tells that a view is held, which is true from the moment a request builds it, not that an ad has
// loaded.
bool TG_AdMob::IsMRECBannerAvailable() const {
  return mrecBannerAd != nullptr;
}

// Without a view this only starts a load, and the show event follows from the loaded callback.
// With one, the event is raised here, just before Show.
void TG_AdMob::ShowMRECBanner() {
  if (!mrecBannerAd) {
    RequestMRECBanner();
    return;
  }
  Info("Showing AdMob MREC Banner Ad.");
  const std::shared_ptr<Platform::AdMobBannerView> view = mrecBannerAd;
  Platform::Ref<TG_AdMob> self(this);
  OnMRECBannerShowEvent.Invoke();
  if (!self) return;
  view->Show();
  isMRECAdShowing = true;
}

void TG_AdMob::HideMRECBanner() {
  if (!mrecBannerAd) return;
  isMRECAdShowing = false;
  Info("Hiding AdMob MREC Banner Ad.");
  const std::shared_ptr<Platform::AdMobBannerView> view = mrecBannerAd;
  OnMRECBannerHideEvent.Invoke();
  view->Hide();
}

void TG_AdMob::DestroyMRECBanner() {
  if (!mrecBannerAd) return;
  Info("Destroying AdMob MREC Banner Ad.");
  mrecBannerAd->Destroy();
  Platform::Ref<TG_AdMob> self(this);
  OnMRECBannerDestroyEvent.Invoke();
  if (!self) return;
  isMRECAdShowing = false;
  // A destroyed view may never answer its load. Clearing the flag lets the next request through.
  isMRECRequestInQueue = false;
  mrecBannerAd.reset();
}

// ---- Standard banner ----

void TG_AdMob::RequestBanner() {
  if (!AdsAllowed() || isBannerRequestInQueue) {
    Info("Cannot show AdMob banner ad: " + AdsStateText());
    return;
  }
  if (adUnits.BannerId.empty()) {
    Warning("Cannot show AdMob banner ad: AdUnit is empty");
    return;
  }
  isBannerRequestInQueue = true;
  if (bannerAd) {
    bannerAd->Destroy();
    bannerAd.reset();
  }
  Info("AdMob: Requesting Banner Ad");
  // Any setting other than BOTTOM puts the banner at the top. It is read at each request, so a
  // changed setting moves the banner only when a new one is requested.
  const Platform::AdMobAdPosition position =
      TGSettings::GetBannerPosition() == MirelGames::Tollgate::BannerPositions::BOTTOM
          ? Platform::AdMobAdPosition::Bottom
          : Platform::AdMobAdPosition::Top;
  // The SDK picks the height that suits a width of 320 in the orientation the device has at this
  // moment.
  bannerAd = std::make_shared<Platform::AdMobBannerView>(
      adUnits.BannerId, Platform::AdMobAdSize::CurrentOrientationAnchoredAdaptive(320), position);
  AttachBannerCallbacks(*bannerAd);
  bannerAd->LoadAd(NewRequest());
}

void TG_AdMob::AttachBannerCallbacks(Platform::AdMobBannerView& view) {
  Platform::Ref<TG_AdMob> self(this);
  std::weak_ptr<Platform::AdMobBannerView> weak = view.weak_from_this();
  view.OnBannerAdLoaded.Add([self, weak] {
    const auto held = weak.lock();
    if (!self || !held) return;
    Info(WithPrefix("Banner view loaded an ad with response : " +
                    held->GetResponseInfo().value_or(Platform::AdMobResponseInfo{}).ToString()));
    self->isBannerRequestInQueue = false;
    self->isBannerAdShowing = true;
    self->OnBannerLoadSuccessEvent.Invoke();
    if (self) self->OnBannerShowEvent.Invoke();
  });
  view.OnBannerAdLoadFailed.Add([self](const AdMobAdError& error) {
    if (!self) return;
    Warning("AdMob: Banner ad failed to load with error: " + error.GetMessage());
    self->isBannerRequestInQueue = false;
    self->isBannerAdShowing = false;
    self->OnBannerLoadFailedEvent.Invoke();
  });
  view.OnAdPaid.Add([self, weak](const AdMobAdValue& value) {
    const auto held = weak.lock();
    if (!self || !held) return;
    self->OnAdPaidEvent(value, held->GetResponseInfo().value_or(Platform::AdMobResponseInfo{}),
                        "banner", held->GetAdUnitID());
    Info(PaidLine("AdMob: Banner ad received a paid event.", value));
  });
  view.OnAdImpressionRecorded.Add([self] {
    if (self) Info("AdMob: Banner view recorded an impression.");
  });
  view.OnAdClicked.Add([self] {
    if (self) Info("AdMob: Banner view was clicked.");
  });
  view.OnAdFullScreenContentOpened.Add([self] {
    if (self) Info("AdMob: Banner view full screen content opened.");
  });
  view.OnAdFullScreenContentClosed.Add([self] {
    if (self) Info("AdMob: Banner view full screen content closed.");
  });
}

bool TG_AdMob::IsBannerAvailable() const {
  return bannerAd != nullptr;
}

void TG_AdMob::ShowBanner() {
  if (!bannerAd) {
    RequestBanner();
    return;
  }
  Info("Showing AdMob Banner Ad.");
  const std::shared_ptr<Platform::AdMobBannerView> view = bannerAd;
  // The local view outlives a listener that destroys the banner or the component, but the flag
  // written after Show is a member, hence the check.
  Platform::Ref<TG_AdMob> self(this);
  OnBannerShowEvent.Invoke();
  if (!self) return;
  view->Show();
  isBannerAdShowing = true;
}

void TG_AdMob::HideBanner() {
  isBannerAdShowing = false;
  if (!bannerAd) return;
  Info("Hiding AdMob Banner Ad.");
  const std::shared_ptr<Platform::AdMobBannerView> view = bannerAd;
  OnBannerHideEvent.Invoke();
  view->Hide();
}

void TG_AdMob::DestroyBanner() {
  isBannerAdShowing = false;
  if (!bannerAd) return;
  Info("Destroying AdMob Banner Ad.");
  bannerAd->Destroy();
  // Dropped before the event, so a destroy listener already finds IsBannerAvailable false.
  bannerAd.reset();
  Platform::Ref<TG_AdMob> self(this);
  OnBannerDestroyEvent.Invoke();
  if (self) isBannerRequestInQueue = false;
}

// ---- Paid data and app state ----

void TG_AdMob::OnAdPaidEvent(const AdMobAdValue& adValue,
                             const Platform::AdMobResponseInfo& response, std::string_view adType,
                             std::string_view adunitid) {
  // Common end of the paid handlers, where adType tells the formats apart: appopen, interstitial,
  // rewarded, mrec or banner. Without a core the amount is logged and goes no further.
  Info(AmountLine("Ad paid", adValue));
  if (Tollgate* core = Tollgate::Instance.Get()) {
    core->GoogleMobileAdsImpressionDataEvent(adValue, response, adType, adunitid);
  }
}

void TG_AdMob::OnAppStateChanged(Platform::AdMobAppState state) {
  const std::string name = Platform::AdMobAppStateName(state);
  Info("App State changed to : " + name);
  // The adapter does not act on the state itself; it passes it to the core, and without a core the
  // change is only logged.
  if (Tollgate* core = Tollgate::Instance.Get()) core->OnAppStateChange(state);
}

// Lets go of the ads without raising a close, hide or destroy event, so listeners hear nothing
// from this teardown.
void TG_AdMob::OnDestroy() {
  // Late SDK answers find no adapter (their handles read as none); the held ads just go.
  appOpenAd.reset();
  interstitialAd.reset();
  rewardedAd.reset();
  mrecBannerAd.reset();
  bannerAd.reset();
}

// The strings repeat the members' exact spelling, including appOpenShownAtfirstStart and
// isrewardedRequestInQueue. The queue and showing flags are registered; the held ads and the
// availability checks are not.
void TG_AdMob::Reflect(Platform::TypeBuilder<TG_AdMob>& type) {
  type.Field("appOpenShownAtfirstStart", &TG_AdMob::appOpenShownAtfirstStart)
      .Field("isAppOpenRequestInQueue", &TG_AdMob::isAppOpenRequestInQueue)
      .Field("isMRECRequestInQueue", &TG_AdMob::isMRECRequestInQueue)
      .Field("isMRECAdShowing", &TG_AdMob::isMRECAdShowing)
      .Field("isBannerRequestInQueue", &TG_AdMob::isBannerRequestInQueue)
      .Field("isBannerAdShowing", &TG_AdMob::isBannerAdShowing)
      .Field("isInterstitialRequestInQueue", &TG_AdMob::isInterstitialRequestInQueue)
      .Field("isInterstitialAdShowing", &TG_AdMob::isInterstitialAdShowing)
      .Field("isrewardedRequestInQueue", &TG_AdMob::isrewardedRequestInQueue)
      .Operation("Initialize", &TG_AdMob::Initialize)
      .Operation("RequestAppOpen", &TG_AdMob::RequestAppOpen)
      .Operation("ShowAppOpen", &TG_AdMob::ShowAppOpen)
      .Operation("RequestInterstitial", &TG_AdMob::RequestInterstitial)
      .Operation("ShowInterstitial", &TG_AdMob::ShowInterstitial)
      .Operation("RequestRewarded", &TG_AdMob::RequestRewarded)
      .Operation("ShowRewarded", &TG_AdMob::ShowRewarded)
      .Operation("RequestMRECBanner", &TG_AdMob::RequestMRECBanner)
      .Operation("ShowMRECBanner", &TG_AdMob::ShowMRECBanner)
      .Operation("HideMRECBanner", &TG_AdMob::HideMRECBanner)
      .Operation("DestroyMRECBanner", &TG_AdMob::DestroyMRECBanner)
      .Operation("RequestBanner", &TG_AdMob::RequestBanner)
      .Operation("ShowBanner", &TG_AdMob::ShowBanner)
      .Operation("HideBanner", &TG_AdMob::HideBanner)
      .Operation("DestroyBanner", &TG_AdMob::DestroyBanner);
}
