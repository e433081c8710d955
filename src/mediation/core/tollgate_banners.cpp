// The banner and MREC formats of the core. Banners come only from the mediation network
// (IronSource / LevelPlay), MRECs only from AdMob; the operations take an index into the network
// priority list like the full-screen formats but never fall through to the other network.

#include <functional>
#include <string>
#include <utility>

#include "mediation/adapters/tg_admob.h"
#include "mediation/adapters/tg_ironsource.h"
#include "mediation/core/tollgate.h"
#include "mediation/settings/tg_settings.h"
#include "platform/core/time.h"
#include "platform/reflect/enum_traits.h"

using MirelGames::Shared::Networks;
using MirelGames::Shared::PlacementNames;

namespace {

std::string Name(Networks network) {
  return Platform::EnumName(network);
}

// Banners and MRECs report to analytics under one placement.
constexpr std::string_view kGeneric = "generic";

}  // namespace

// An adapter event holds one handler at a time: the old one is cleared before the new one goes on,
// so the latest registration decides what happens. RequestBanner, for example, puts a plain relay
// on OnBannerShowEvent, and ShowBanner later replaces it with one that also reports to analytics.
// Registering on every call therefore never makes an event fire twice.
void Tollgate::OnAdapterEvent(Platform::Event<>& event, std::function<void(Tollgate&)> handle) {
  Platform::Ref<Tollgate> self(this);
  event.Clear();
  event.Add([self, handle = std::move(handle)] {
    if (Tollgate* core = self.Get()) handle(*core);
  });
}

// The handler keeps `message` by value but `coreEvent` by reference, so the event passed in must
// outlive the registration. The callers pass the static events of the class, which meet this.
void Tollgate::RelayAdapterEvent(Platform::Event<>& event, std::string message,
                                 Platform::Event<>& coreEvent) {
  OnAdapterEvent(event, [message = std::move(message), &coreEvent](Tollgate& core) {
    core.Info(message);
    coreEvent.Invoke();
  });
}

// ---- Banner ----

void Tollgate::RequestBanner(std::int32_t priorityIndex) {
  if (!AdsAllowed()) {
    Info("Cannot request banner ads: " + AdsState());
    return;
  }
  // Running off the end of the list means that the pass failed. The next pass starts again at
  // index 0 after the back-off.
  if (IsPastTheList(priorityIndex)) {
    ScheduleBannerRetry();
    return;
  }
  // The result is dereferenced unchecked, so NetworkAt must give a value for every index that
  // IsPastTheList lets through.
  const Networks network = *NetworkAt(priorityIndex);
  bannerPriorityIndex = priorityIndex;
  Info("Requesting Banner for network: " + Name(network));
  if (network != Networks::MEDIATION) {
    Warning("Invalid network value (" + Name(network) + ") for banner.");
    return;
  }
  TG_IronSource* ironSource = _IronSource.Get();
  if (!ironSource) return;
  // The handlers go on before the adapter is asked to load, so that even an immediate answer finds
  // them.
  RelayAdapterEvent(ironSource->OnBannerShowEvent, "IronSource Banner Ad Displayed !",
                    OnBannerAdShowEvent);
  // A loaded banner goes straight on screen, so requesting a banner also asks to show it. The
  // count and the waiting retry are reset first, and the next failure starts again from the
  // shortest delay.
  OnAdapterEvent(ironSource->OnBannerLoadSuccess, [](Tollgate& core) {
    core.Info("IronSource Banner Ad Loaded !");
    core.bannerRetryAttempt = 0;
    core.CancelRetry(core.bannerRetry_);
    OnBannerAdLoadSuccessEvent.Invoke();
    core.ShowBanner(0);
  });
  // The index is captured by value, so a failure continues from the entry that was requested. If
  // that was the last entry, the next index is past the list and RequestBanner schedules the
  // retry.
  OnAdapterEvent(ironSource->OnBannerLoadFailed, [priorityIndex](Tollgate& core) {
    core.Info("IronSource Banner Ad Failed to load !");
    OnBannerAdLoadFailedEvent.Invoke();
    core.BannerEvent("fail", kGeneric);
    core.RequestBanner(priorityIndex + 1);
  });
  ironSource->RequestBanner();
}

// One retry waits at a time, however often the game asks for a banner meanwhile.
void Tollgate::ScheduleBannerRetry() {
  // Returning before the count goes up means that repeated calls during one wait do not lengthen
  // the back-off. From a count of 0, successive waits are 2, 4, 8 seconds and so on, up to 64 from
  // the sixth.
  if (IsPending(bannerRetry_)) return;
  bannerRetryAttempt += 1;
  RetryAfterGameTime(bannerRetry_, BackOffDelay(bannerRetryAttempt), [this] { RequestBanner(0); });
}

bool Tollgate::IsBannerAvailable(std::int32_t priorityIndex) {
  const std::optional<Networks> network = NetworkAt(priorityIndex);
  if (!network) return false;
  Info("Checking availability of Banner for network: " + Name(*network));
  if (*network == Networks::MEDIATION) {
    const TG_IronSource* ironSource = _IronSource.Get();
    return ironSource && ironSource->isBannerAvailable;
  }
  // AdMob is a valid entry in the list that just has no banners here, so it gives false without
  // the warning below.
  if (*network == Networks::ADMOB) return false;
  Warning("Invalid network value (" + Name(*network) + ") for Banner ad.");
  return false;
}

bool Tollgate::IsBannerShowing() const {
  const TG_IronSource* ironSource = _IronSource.Get();
  return ironSource && ironSource->isBannerAdShowing;
}

void Tollgate::ShowBanner(std::int32_t priorityIndex) {
  // Showing also needs the Banner placement to be enabled, which RequestBanner does not check.
  // With the placement off, a banner can still load, and the show that follows the load stops
  // here.
  if (!AdsAllowed() || !TGSettings::IsPlacementEnabled(PlacementNames::Banner)) {
    Info("Cannot show Banner ad: " + AdsState());
    return;
  }
  if (IsBannerShowing()) return;
  if (IsPastTheList(priorityIndex)) {
    BannerNoFill();
    return;
  }
  const Networks network = *NetworkAt(priorityIndex);
  bannerPriorityIndex = priorityIndex;
  Info("Showing Banner for network: " + Name(network));
  if (network != Networks::MEDIATION) return;
  TG_IronSource* ironSource = _IronSource.Get();
  // A true result implies that the adapter exists, which is why `ironSource` is used below without
  // a null check.
  if (IsBannerAvailable(priorityIndex)) {
    RelayAdapterEvent(ironSource->OnBannerHideEvent, "IronSource Banner Ad Hidden !",
                      OnBannerAdHideEvent);
    RelayAdapterEvent(ironSource->OnBannerDestroyEvent, "IronSource Banner Ad Destroyed !",
                      OnBannerAdDestroyEvent);
    // This replaces the relay set by RequestBanner; only a banner shown through here is reported
    // to analytics as "show".
    OnAdapterEvent(ironSource->OnBannerShowEvent, [](Tollgate& core) {
      core.Info("IronSource Banner Ad Displayed !");
      core.BannerEvent("show", kGeneric);
      OnBannerAdShowEvent.Invoke();
    });
    ironSource->ShowBanner();
    return;
  }
  // A load under way shows the banner itself when it completes.
  if (ironSource && ironSource->isBannerRequestInQueue) return;
  BannerNoFill();
}

// Reached when a show finds nothing to put up. With a count of 0, the retry requests index 0 after
// 2 seconds, and a successful load then shows the banner. The log line and the "fail" event go out
// on each call, even when a retry is already waiting.
void Tollgate::BannerNoFill() {
  ScheduleBannerRetry();
  Info("Banner Failed to show: No Fill !");
  BannerEvent("fail", kGeneric);
}

void Tollgate::HideBanner() {
  TG_IronSource* ironSource = _IronSource.Get();
  if (!ironSource || !ironSource->isBannerAdShowing) return;
  // This takes the place of the handler left by ShowBanner, so one hide raises the core's event
  // once.
  RelayAdapterEvent(ironSource->OnBannerHideEvent, "IronSource Banner Ad Hidden !",
                    OnBannerAdHideEvent);
  ironSource->HideBanner();
}

void Tollgate::DestroyBanner() {
  TG_IronSource* ironSource = _IronSource.Get();
  if (!ironSource || !ironSource->isBannerAdShowing) return;
  RelayAdapterEvent(ironSource->OnBannerDestroyEvent, "IronSource Banner Ad Destroyed !",
                    OnBannerAdDestroyEvent);
  ironSource->DestroyBanner();
}

// ---- MREC ----

void Tollgate::RequestMRECBanner(std::int32_t priorityIndex) {
  if (!AdsAllowed()) {
    Info("Cannot request MREC banner ads: " + AdsState());
    return;
  }
  if (IsPastTheList(priorityIndex)) {
    if (IsPending(mrecRetry_)) return;  // the retry already waiting runs for this one too
    // The count goes up only when a new wait begins, as for banners.
    mrecRetryAttempt += 1;
    RetryAfterGameTime(mrecRetry_, BackOffDelay(mrecRetryAttempt),
                       [this] { RequestMRECBanner(0); });
    return;
  }
  const Networks network = *NetworkAt(priorityIndex);
  mrecPriorityIndex = priorityIndex;
  Info("Requesting MREC Banner for network: " + Name(network));
  // An MREC loads when it is first shown; nothing is loaded here.
  if (network == Networks::MEDIATION) {
    Info(Name(network) + " MREC Banner Support not available in IronSource!");
  } else if (network == Networks::ADMOB) {
    Info(Name(network) + " MREC Banner request is not needed on start.");
  } else {
    Warning("Invalid network value (" + Name(network) + ") for MREC banner.");
  }
}

bool Tollgate::IsMRECBannerAvailable(std::int32_t priorityIndex) {
  const std::optional<Networks> network = NetworkAt(priorityIndex);
  if (!network) return false;
  Info("Checking availability of MREC Banner for network: " + Name(*network));
  if (*network == Networks::MEDIATION) return false;
  if (*network == Networks::ADMOB) {
    const TG_AdMob* admob = _AdMob.Get();
    return admob && admob->IsMRECBannerAvailable();
  }
  Warning("Invalid network value (" + Name(*network) + ") for MREC Banner ad.");
  return false;
}

bool Tollgate::IsMRECBannerShowing() const {
  const TG_AdMob* admob = _AdMob.Get();
  return admob && admob->isMRECAdShowing;
}

void Tollgate::ShowMRECBanner(std::int32_t priorityIndex) {
  if (!AdsAllowed() || !TGSettings::IsPlacementEnabled(PlacementNames::MediumRectangle)) {
    Info("Cannot show MREC banner ad: " + AdsState());
    return;
  }
  if (IsPastTheList(priorityIndex)) {
    // A failed show waits a fixed 5 seconds and leaves mrecRetryAttempt alone, so it does not
    // advance the back-off used by RequestMRECBanner.
    if (!IsPending(mrecRetry_)) {
      RetryAfterGameTime(mrecRetry_, 5.0, [this] { RequestMRECBanner(0); });
    }
    Info("MREC Banner Failed to show: No Fill !");
    MRECEvent("fail", kGeneric);
    return;
  }
  const Networks network = *NetworkAt(priorityIndex);
  mrecPriorityIndex = priorityIndex;
  Info("Requesting MREC Banner for network: " + Name(network));
  if (network == Networks::MEDIATION) {
    Info(Name(network) + " MREC Support not available in IronSource!");
    // The mediation network has no MREC, so the show moves down the list. With MEDIATION then
    // ADMOB, index 0 passes on to index 1, which shows. With MEDIATION alone, index 1 is past the
    // list and ends as a no-fill.
    ShowMRECBanner(priorityIndex + 1);
    return;
  }
  if (network != Networks::ADMOB) return;
  TG_AdMob* admob = _AdMob.Get();
  if (!admob) return;
  // Setting this handler on each show also removes the hide-after-load handler that HideMRECBanner
  // may have left, so a later show overrides an earlier hide.
  OnAdapterEvent(admob->OnMRECBannerLoadSuccessEvent, [](Tollgate& core) {
    core.Info("AdMob MREC Banner Ad Loaded !");
    core.mrecRetryAttempt = 0;
    OnMRECBannerAdLoadSuccessEvent.Invoke();
  });
  // A failed load does not try to show the next entry. It only goes through RequestMRECBanner,
  // which starts the back-off once the index is past the list.
  OnAdapterEvent(admob->OnMRECBannerLoadFailedEvent, [priorityIndex](Tollgate& core) {
    core.Info("AdMob MREC Banner Ad Failed to load !");
    core.MRECEvent("fail", kGeneric);
    core.RequestMRECBanner(priorityIndex + 1);
    OnMRECBannerAdLoadFailedEvent.Invoke();
  });
  RelayAdapterEvent(admob->OnMRECBannerHideEvent, "AdMob MREC Banner Ad Hidden !",
                    OnMRECBannerAdHideEvent);
  RelayAdapterEvent(admob->OnMRECBannerDestroyEvent, "AdMob MREC Banner Ad Destroyed !",
                    OnMRECBannerAdDestroyEvent);
  OnAdapterEvent(admob->OnMRECBannerClickedEvent, [](Tollgate& core) {
    core.Info("AdMob MREC Banner Ad Clicked !");
    core.MRECEvent("click", kGeneric);
    core.StartCoroutine(core.HideMRECAfterClick());
    OnMRECBannerAdClickedEvent.Invoke();
  });
  OnAdapterEvent(admob->OnMRECBannerShowEvent, [](Tollgate& core) {
    core.Info("AdMob MREC Banner Ad Displayed !");
    core.MRECEvent("show", kGeneric);
    OnMRECBannerAdShowEvent.Invoke();
  });
  admob->ShowMRECBanner();
}

// Started by a click on the MREC. HideMRECBanner reads the adapter's state again after the wait,
// so nothing happens if the MREC is already gone and no load is under way.
Platform::Routine Tollgate::HideMRECAfterClick() {
  co_await Platform::WaitForSeconds{1.0};
  HideMRECBanner();
}

void Tollgate::HideMRECBanner() {
  TG_AdMob* admob = _AdMob.Get();
  if (!admob) return;
  if (admob->isMRECAdShowing) {
    RelayAdapterEvent(admob->OnMRECBannerHideEvent, "AdMob MREC Banner Ad Hidden !",
                      OnMRECBannerAdHideEvent);
    admob->HideMRECBanner();
  }
  // Checked separately from the case above, because the adapter keeps the two flags apart and
  // either may need handling.
  if (admob->isMRECRequestInQueue) {
    // The load under way puts the MREC up; it goes again as soon as it has loaded.
    OnAdapterEvent(admob->OnMRECBannerLoadSuccessEvent, [](Tollgate& core) {
      core.Info("Hide MREC Banner after loading becase HideMREC was called !");
      if (TG_AdMob* adapter = core._AdMob.Get()) adapter->HideMRECBanner();
      OnMRECBannerAdHideEvent.Invoke();
    });
  }
}

void Tollgate::DestroyMRECBanner() {
  TG_AdMob* admob = _AdMob.Get();
  // Only an MREC that is on screen is destroyed; otherwise the call returns without touching the
  // handlers.
  if (!admob || !admob->isMRECAdShowing) return;
  RelayAdapterEvent(admob->OnMRECBannerDestroyEvent, "AdMob MREC Banner Ad Destroyed !",
                    OnMRECBannerAdDestroyEvent);
  admob->DestroyMRECBanner();
}
