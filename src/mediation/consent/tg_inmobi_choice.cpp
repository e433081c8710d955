#include "mediation/consent/tg_inmobi_choice.h"

#include "mediation/core/tollgate.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Shared::SharedUtils;

void Log(std::string_view message,
         SharedUtils::MessageTypes type = SharedUtils::MessageTypes::Info) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, type);
}

// Written at once, so it survives a crash; a store that cannot be written is reported.
void SavePreferences(Platform::Preferences& prefs) {
  if (const Platform::Status saved = prefs.Save(); !saved.ok()) {
    SharedUtils::Log(saved.error(), SharedUtils::MessageSource::TG,
                     SharedUtils::MessageTypes::Warning);
  }
}

}  // namespace

void TG_InMobiChoice::Reflect(Platform::TypeBuilder<TG_InMobiChoice>& type) {
  type.Field("initialized", &TG_InMobiChoice::initialized)
      .Field("isConsentRequired", &TG_InMobiChoice::isConsentRequired)
      .Operation("Init", &TG_InMobiChoice::Init)
      .Operation("ForceShow", &TG_InMobiChoice::ForceShow);
}

void TG_InMobiChoice::Init() {
  if (loaded_.active()) return;  // already listening to the platform
  Platform::ConsentPlatform& cmp = gameObject().engine().System<Platform::ConsentPlatform>();
  loaded_ = cmp.OnCmpLoaded.Subscribe([this](const auto& ping) { OnCmpLoaded(ping); });
  failed_ = cmp.OnCmpLoadFailed.Subscribe([this](const auto& error) { OnCmpLoadFailed(error); });
  shown_ = cmp.OnCmpShown.Subscribe([this](const auto& ping) { OnCmpShown(ping); });
  additional_ = cmp.OnReceiveAdditionalConsent.Subscribe(
      [this](const auto& decision) { OnReceiveAdditionalConsent(decision); });
  ccpa_ = cmp.OnCCPAConsentReceived.Subscribe(
      [this](const auto& text) { OnCCPAConsentReceived(text); });
  iab_ = cmp.OnReceiveIABVendorConsent.Subscribe(
      [this](const auto& decision) { OnReceiveIABVendorConsent(decision); });
  nonIab_ = cmp.OnReceiveNonIABVendorConsent.Subscribe(
      [this](const auto& decision) { OnReceiveNonIABVendorConsent(decision); });
  dismissed_ = cmp.OnFormDismissed.Subscribe([this] { OnFormDismissed(); });

  Log("InMobi: Initializing Consent form with pCode: " + std::string(kPublisherCode));
  Platform::ConsentRequestParameters parameters;
  parameters.advertisingIdPrompt = false;
  cmp.StartChoice(kPublisherCode, parameters);

  // A returning user's stored answer stands: mediation starts now instead of waiting for the
  // platform, which may not even load on this start.
  const int state =
      gameObject().engine().preferences().GetInt(kConsentStateKey, kConsentNotSettled);
  if (state == kConsentGiven || state == kConsentRefused) OnConsentInitialized();
}

void TG_InMobiChoice::OnDestroy() {
  for (Platform::Subscription* each :
       {&loaded_, &failed_, &shown_, &additional_, &ccpa_, &iab_, &nonIab_, &dismissed_}) {
    each->Reset();
  }
}

void TG_InMobiChoice::ForceShow() {
  if (Tollgate* core = Tollgate::Instance.Get()) core->PauseBackgroundAds();
  // No form will come when the platform failed to load: ads must not stay paused for it.
  if (!gameObject().engine().System<Platform::ConsentPlatform>().ForceDisplayUI()) {
    ResumeCoreAds();
  }
}

std::optional<std::string> TG_InMobiChoice::GetTCString() const {
  return gameObject().engine().System<Platform::ConsentPlatform>().GetTCString();
}

void TG_InMobiChoice::OnCmpLoaded(const Platform::ConsentPing& ping) {
  Log("InMobi: Consent from loaded | " + ping.ToString());
  isConsentRequired = ping.gdprApplies;
  Platform::Preferences& prefs = gameObject().engine().preferences();
  const int state = prefs.GetInt(kConsentStateKey, kConsentNotSettled);
  const bool settled = state == kConsentGiven || state == kConsentRefused;
  if (ping.gdprApplies && !settled) return;  // the platform shows its form; wait for the answer
  // A returning user's answer stands; where the regulation does not apply, no consent is needed.
  if (!ping.gdprApplies) {
    prefs.SetInt(kConsentStateKey, kConsentGiven);
    SavePreferences(prefs);
  }
  OnConsentInitialized();
}

void TG_InMobiChoice::OnCmpLoadFailed(const std::string& error) {
  Log("InMobi: Consent from failed to load. Error: " + error, SharedUtils::MessageTypes::Error);
  ResumeCoreAds();
}

void TG_InMobiChoice::OnCmpShown(const Platform::ConsentPing&) {
  Log("InMobi: Consent from shown.");
}

void TG_InMobiChoice::OnReceiveAdditionalConsent(const Platform::ConsentDecision& decision) {
  StoreDecision(decision.accepted);
  OnConsentInitialized();
  ResumeCoreAds();
  Log("InMobi: Consent form received additional consent.");
}

// The US Privacy string: version '1', notice given, opted out of the sale, covered by the LSPA
// ("1YNN"). A user who opted out (third character 'Y') refused; a string in no known form is
// taken as a refusal too, so a garbled answer never makes ads personalised.
bool TG_InMobiChoice::IsCCPAOptOut(std::string_view ccpaString) {
  const bool wellFormed = ccpaString.size() == 4 && ccpaString[0] == '1';
  return !wellFormed || ccpaString[2] == 'Y';
}

void TG_InMobiChoice::OnCCPAConsentReceived(const std::string& ccpaString) {
  const bool optedOut = IsCCPAOptOut(ccpaString);
  StoreDecision(!optedOut);
  ResumeCoreAds();
  Log(optedOut ? "InMobi: Consent form received a CCPA opt-out."
               : "InMobi: Consent form received CCPA consent.");
}

void TG_InMobiChoice::OnReceiveIABVendorConsent(const Platform::ConsentDecision& decision) {
  StoreDecision(decision.accepted);
  OnConsentInitialized();
  ResumeCoreAds();
  Log("InMobi: Consent form received IAB Vendor consent.");
}

void TG_InMobiChoice::OnReceiveNonIABVendorConsent(const Platform::ConsentDecision& decision) {
  StoreDecision(decision.accepted);
  OnConsentInitialized();
  ResumeCoreAds();
  Log("InMobi: Consent form received Non-IAB Vendor consent.");
}

void TG_InMobiChoice::OnFormDismissed() {
  // No answer: nothing is stored, but ads paused for the form must not stay paused.
  ResumeCoreAds();
  Log("InMobi: Consent form closed without an answer.");
}

void TG_InMobiChoice::StoreDecision(bool accepted) {
  Platform::Preferences& prefs = gameObject().engine().preferences();
  prefs.SetInt(kConsentStateKey, accepted ? kConsentGiven : kConsentRefused);
  SavePreferences(prefs);
}

void TG_InMobiChoice::OnConsentInitialized() {
  if (initialized) return;
  initialized = true;
  OnInitialized.Invoke();
}

void TG_InMobiChoice::ResumeCoreAds() {
  if (Tollgate* core = Tollgate::Instance.Get()) core->ResumeBackgroundAds();
}
