/*
 * Runs the consent step that has to finish before mediation starts, and separately can find out
 * whether the device is in the EEA. Initialize adds the consent component, listens for its
 * completion and starts it; when it completes, the listener is removed and this class raises its
 * own OnInitialized. The remaining queries forward to the consent component and give neutral
 * answers while there is none. Region detection is an independent routine that writes only Region
 * and the log.
 */
#include "mediation/consent/tg_privacy_consent.h"

#include "mediation/consent/tg_inmobi_choice.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"
#include "platform/web/web_request.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Shared::SharedUtils;

void Log(std::string_view message,
         SharedUtils::MessageTypes type = SharedUtils::MessageTypes::Info) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, type);
}

constexpr std::string_view kRegionError =
    "Region Status : Validate EEA region status via Google service error: ";

}  // namespace

void TG_PrivacyConsent::GoogleServiceResponse::Reflect(
    Platform::TypeBuilder<GoogleServiceResponse>& type) {
  type.Field("is_request_in_eea_or_unknown", &GoogleServiceResponse::is_request_in_eea_or_unknown);
}

void TG_PrivacyConsent::Reflect(Platform::TypeBuilder<TG_PrivacyConsent>& type) {
  type.Field("inMobiChoice", &TG_PrivacyConsent::inMobiChoice)
      .Field("Region", &TG_PrivacyConsent::Region)
      .Operation("Initialize", &TG_PrivacyConsent::Initialize)
      .Operation("ShowConsent", &TG_PrivacyConsent::ShowConsent);
}

void TG_PrivacyConsent::Initialize() {
  if (inMobiChoice || choiceListener_ != 0) {
    Log("Privacy consent is already initializing; the second start is ignored.",
        SharedUtils::MessageTypes::Warning);
    return;
  }
  Log("Initializing Privacy consent form !");
  Platform::Preferences& prefs = gameObject().engine().preferences();
  // A missing key would be read as consent by Tollgate::SetGDPRConsentState. Seeding it with 0
  // makes an open question count as no consent, and an answer from an earlier run is left
  // untouched.
  if (!prefs.HasKey(TG_InMobiChoice::kConsentStateKey)) {
    prefs.SetInt(TG_InMobiChoice::kConsentStateKey, TG_InMobiChoice::kConsentNotSettled);
  }
  TG_InMobiChoice& choice = gameObject().AddComponent<TG_InMobiChoice>();
  inMobiChoice = Platform::Ref<TG_InMobiChoice>(&choice);
  // Added before Init, because with a stored answer of 1 or 2 Init completes at once and raises
  // the event during the call; a later listener would miss it.
  choiceListener_ = TG_InMobiChoice::OnInitialized.Add([this] { OnChoiceInitialized(); });
  choice.Init();
}

void TG_PrivacyConsent::OnChoiceInitialized() {
  // The listener serves one completion. The id goes back to 0 so that OnDestroy does not remove it
  // a second time.
  TG_InMobiChoice::OnInitialized.Remove(choiceListener_);
  choiceListener_ = 0;
  const int state =
      gameObject().engine().preferences().GetInt(TG_InMobiChoice::kConsentStateKey, 0);
  Log("Privacy consent has been initialized current status is: " + std::to_string(state));
  OnInitialized.Invoke();
}

void TG_PrivacyConsent::OnDestroy() {
  // The event is static and outlives this component, while the listener holds a raw this; left in
  // place, it would call into a destroyed object.
  if (choiceListener_ != 0) TG_InMobiChoice::OnInitialized.Remove(choiceListener_);
  choiceListener_ = 0;
}

void TG_PrivacyConsent::ShowConsent() {
  if (TG_InMobiChoice* choice = inMobiChoice.Get()) choice->ForceShow();
}

std::optional<std::string> TG_PrivacyConsent::GetTCFString() const {
  if (const TG_InMobiChoice* choice = inMobiChoice.Get()) return choice->GetTCString();
  return std::nullopt;
}

bool TG_PrivacyConsent::IsConsentRequired() const {
  const TG_InMobiChoice* choice = inMobiChoice.Get();
  return choice != nullptr && choice->IsConsentRequired();
}

// The address is taken by value because the routine is suspended during the request, when a
// caller's string might be gone already.
Platform::Routine TG_PrivacyConsent::DetectRegionViaGoogleService(std::string serviceAddress) {
  Platform::WebRequest request =
      Platform::WebRequest::Get(std::move(serviceAddress) + std::string(kRegionServicePath));
  co_await request.Send();
  // Every failure on the way sets Region back to Unknown, so a result from an earlier run does not
  // survive a failed one.
  if (request.result() != Platform::WebResult::Success) {
    Log(std::string(kRegionError) + request.error());
    Region = EEARegionStatus::Unknown;
    co_return;
  }
  auto parsed = Platform::ParseJsonWithLocation(request.text(), "region service reply");
  if (!parsed.ok()) {
    Region = EEARegionStatus::Unknown;
    Log(std::string(kRegionError) + parsed.error(), SharedUtils::MessageTypes::Error);
    co_return;
  }
  // A JSON null is valid but tells nothing: Region becomes Unknown and the routine still reaches
  // the final log line.
  if (parsed->is_null()) {
    Region = EEARegionStatus::Unknown;  // the body holds no record
  } else {
    GoogleServiceResponse response;
    Platform::ReadContext context;
    Platform::Codec<GoogleServiceResponse>::Read(*parsed, response, context);
    if (!context.ok()) {
      Region = EEARegionStatus::Unknown;
      Log(std::string(kRegionError) + context.Describe(), SharedUtils::MessageTypes::Error);
      co_return;
    }
    // The service's flag also covers requests it cannot place, so an undetermined origin counts as
    // InEEA, the stricter case.
    Region = response.IsFromEEA() ? EEARegionStatus::InEEA : EEARegionStatus::NotInEEA;
  }
  Log("Region Status : " + std::string(Platform::EnumName(Region)));
}
