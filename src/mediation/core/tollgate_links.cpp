/*
 * Passes calls from the shared foundation's mediation interfaces to the running core and carries
 * the core's rewarded-video results back out. The constructor subscribes to the two rewarded
 * events and then registers the object with both seams; the destructor withdraws it. In between, a
 * call such as ShowBanner goes through Core() to the core's instance with its arguments unchanged.
 * No ad state is kept here, so what a call does is decided in the core.
 */
#include "mediation/core/tollgate_links.h"

#include "mediation/core/tollgate.h"

namespace MirelGames::Tollgate {

namespace {
// The links live inside the core's instance, so it exists whenever they are called.
::Tollgate& Core() {
  // The leading :: is needed because inside this namespace a plain Tollgate names the namespace,
  // not the core's class. The pointer is dereferenced without a null test, so Instance must be set
  // before a forwarded call arrives.
  return *::Tollgate::Instance.Get();
}
}  // namespace

TollgateLinks::TollgateLinks() {
  complete_ = ::Tollgate::OnRewardedVideoCompleteEvent.Subscribe(
      [this] { OnRewardedVideoCompleteEvent.Invoke(); });
  failed_ = ::Tollgate::OnRewardedVideoFailedEvent.Subscribe(
      [this] { OnRewardedVideoFailedEvent.Invoke(); });
  // Registered last, when the rewarded events are already relayed, so whoever finds the object
  // through a seam gets it complete.
  Shared::MediationCore::Register(this);
  Shared::MediationStartup::Install(this);
}

TollgateLinks::~TollgateLinks() {
  // Withdraws only its own registration: if another object has been registered since, clearing the
  // slot would cut that one off.
  if (Shared::MediationCore::Current() == this) Shared::MediationCore::Register(nullptr);
  if (Shared::MediationStartup::Installed() == this) Shared::MediationStartup::Install(nullptr);
}

void TollgateLinks::Initialize(const std::optional<std::vector<Shared::AdConfig>>& adConfigs,
                               const std::optional<std::vector<Shared::CampaignData>>& campaigns) {
  Core().Initialize(adConfigs, campaigns);
}
// Returns the core's static event itself, so listeners attach to it directly; the rewarded events
// are relayed through Invoke instead.
Platform::Event<>& TollgateLinks::OnAppOpenLoadFailedEvent() {
  return ::Tollgate::OnAppOpenLoadFailedEvent;
}
Platform::Event<>& TollgateLinks::OnAppOpenClosedEvent() {
  return ::Tollgate::OnAppOpenClosedEvent;
}

bool TollgateLinks::IsInitialized() const {
  return Core().IsInitialized();
}
void TollgateLinks::ShowInterstitial(std::string_view placementName, Shared::Networks network,
                                     std::int32_t index) {
  Core().ShowInterstitial(placementName, network, index);
}
void TollgateLinks::ShowBanner(std::int32_t index) {
  Core().ShowBanner(index);
}
void TollgateLinks::HideBanner() {
  Core().HideBanner();
}
void TollgateLinks::ShowMRECBanner(std::int32_t index) {
  Core().ShowMRECBanner(index);
}
void TollgateLinks::HideMRECBanner() {
  Core().HideMRECBanner();
}
bool TollgateLinks::IsRewardedVideoAvailable(std::int32_t index) {
  return Core().IsRewardedVideoAvailable(index);
}
void TollgateLinks::ShowRewardedVideo(std::string_view placementName, std::int32_t index) {
  Core().ShowRewardedVideo(placementName, index);
}
void TollgateLinks::ShowSpotlightAd() {
  Core().ShowSpotlightAd();
}
void TollgateLinks::HideSpotlightAd() {
  Core().HideSpotlightAd();
}
void TollgateLinks::ShowConsentDialogue() {
  Core().ShowConsentDialogue();
}
void TollgateLinks::PauseBackgroundAds() {
  Core().PauseBackgroundAds();
}
void TollgateLinks::ResumeBackgroundAds() {
  Core().ResumeBackgroundAds();
}
void TollgateLinks::PlayButtonEvent() {
  Core().PlayButtonEvent();
}
void TollgateLinks::ShopOpenEvent() {
  Core().ShopOpenEvent();
}
void TollgateLinks::ShopExitEvent() {
  Core().ShopExitEvent();
}
void TollgateLinks::UnlockAllPanelOpenEvent() {
  Core().UnlockAllPanelOpenEvent();
}
void TollgateLinks::UnlockAllPanelCloseEvent() {
  Core().UnlockAllPanelCloseEvent();
}
void TollgateLinks::GenericDesignEvent(std::string_view eventName) {
  Core().GenericDesignEvent(eventName);
}
void TollgateLinks::GenericProgressionStart(std::string_view eventName) {
  Core().GenericProgressionStart(eventName);
}
void TollgateLinks::GenericProgressionComplete(std::string_view eventName) {
  Core().GenericProgressionComplete(eventName);
}
void TollgateLinks::GenericProgressionFail(std::string_view eventName) {
  Core().GenericProgressionFail(eventName);
}

}  // namespace MirelGames::Tollgate
