#pragma once
// The simulated consent management platform (an InMobi-Choice-like CMP). The game starts it
// with its publisher code; it looks up whether the privacy regulation applies, shows its consent
// form when the user has not answered yet, stores the user's answer as a TCF consent string and
// reports everything through its events, on the main thread, after a scripted latency of real
// time. In the window the form is a UI overlay the person (or the bot, by button name) answers;
// headless, the script's "answer" does.
//
// Script: the "consent" section of the ServiceProfile (docs/services-profile.md).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/services/timed_deliveries.h"

namespace Platform {

class ConsentFormOverlay;

enum class ConsentDebugGeography : std::int32_t { Disabled = 0, EEA = 1, NotEEA = 2 };

// The request parameters of a start (a consent information update).
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugGeography debugGeography = ConsentDebugGeography::Disabled;
  bool advertisingIdPrompt = false;
};

enum class ConsentStatus : std::int32_t {
  Unknown = 0,
  NotRequired = 1,
  Required = 2,
  Obtained = 3
};

// What the platform found when it loaded (or showed its form).
struct ConsentPing {
  bool gdprApplies = false;
  bool cmpLoaded = false;
  std::string ToString() const;
};

// The user's answer, as every consent event carries it.
struct ConsentDecision {
  bool accepted = false;
  std::string tcString;
};

enum class ConsentAnswer : std::int32_t { Accept = 0, Reject = 1, Dismiss = 2 };

class ConsentPlatform final : public EngineSystem {
 public:
  using DismissCallback = std::function<void(const std::optional<std::string>& error)>;

  // Where the platform keeps its state, in the engine's preference store, like the
  // transparency-and-consent framework's standard keys.
  static constexpr std::string_view kTCStringKey = "IABTCF_TCString";
  static constexpr std::string_view kGdprAppliesKey = "IABTCF_gdprApplies";
  static constexpr std::string_view kAcceptedKey = "ConsentPlatform_Accepted";
  static constexpr std::string_view kCCPAKey = "IABUSPrivacy_String";
  // Buttons of the form overlay, tappable by name.
  static constexpr std::string_view kAcceptButton = "ConsentAcceptButton";
  static constexpr std::string_view kRejectButton = "ConsentRejectButton";
  static constexpr std::string_view kDismissButton = "ConsentDismissButton";

  explicit ConsentPlatform(Engine& engine);
  ~ConsentPlatform() override;

  // ---- Events (main thread) ----
  Event<const ConsentPing&> OnCmpLoaded;
  Event<const std::string&> OnCmpLoadFailed;
  Event<const ConsentPing&> OnCmpShown;
  Event<const ConsentDecision&> OnReceiveAdditionalConsent;
  Event<const std::string&> OnCCPAConsentReceived;
  Event<const ConsentDecision&> OnReceiveIABVendorConsent;
  Event<const ConsentDecision&> OnReceiveNonIABVendorConsent;
  // The form was closed without an answer.
  Event<> OnFormDismissed;

  // ---- Operations ----
  // Starts the platform (the consent information update): after the scripted latency it raises
  // OnCmpLoaded or OnCmpLoadFailed; when the regulation applies and no answer is stored it then
  // shows its form by itself. An empty publisher code fails the load.
  void StartChoice(std::string_view publisherCode, const ConsentRequestParameters& parameters);
  // Shows the consent form (again); while the platform is loading it is shown once it has
  // loaded. False (with a warning) when the platform was not started or failed to load, so no
  // form will come.
  bool ForceDisplayUI();
  // Shows the form when the status is Required; calls onDismissed when the form closes (at once,
  // with no error, when no form is needed; with the error text when none can be shown).
  void LoadAndShowConsentFormIfRequired(DismissCallback onDismissed);
  // The privacy-options entry point: the same form, for a user who answered before.
  void ShowPrivacyOptionsForm(DismissCallback onDismissed);

  ConsentStatus consentStatus() const;
  bool IsConsentFormAvailable() const;
  bool IsFormShowing() const { return formShowing_; }
  bool IsLoaded() const { return loaded_; }
  // The stored consent string; none while the user has not answered.
  std::optional<std::string> GetTCString() const;
  // Forgets the stored answer (as clearing the app's data would).
  void Reset();

  // The user's answer to the showing form (the overlay's buttons and the script call this): the
  // form closes at once, the events and the form callbacks follow in the platform's next turn.
  // Ignored, with a warning, when no form is showing.
  void Answer(ConsentAnswer answer);

  // Builds a TCF v2 core string: every purpose consented, or none.
  static std::string BuildTCString(bool accepted, std::int64_t createdDeciseconds);

  void OnAfterRoutines() override;

 private:
  void Schedule(double delay, std::function<void()> deliver);
  double Latency() const;
  void FinishLoad();
  void ShowForm();
  void CloseForm();
  void ScheduleScriptedAnswer();
  // Stores the answer as a consent string and tells the listeners.
  void Decide(bool accepted);

  Engine& engine_;
  TimedDeliveries pending_;
  std::vector<DismissCallback> dismissCallbacks_;
  ConsentRequestParameters parameters_;
  bool starting_ = false;
  bool loaded_ = false;
  bool loadFailed_ = false;
  bool gdprApplies_ = false;
  bool showAfterLoad_ = false;
  bool formShowing_ = false;
  std::uint64_t formGeneration_ = 0;  // a scripted answer belongs to one showing
  std::unique_ptr<ConsentFormOverlay> overlay_;
};

}  // namespace Platform
