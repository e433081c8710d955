#pragma once
// Drives the consent platform: starts it with the publisher code, listens to its events,
// records the outcome under the preference "ConsentState" and signals completion once.
//
// "ConsentState": 0 = not settled, 1 = the user consented (or consent is not needed),
// 2 = the user refused. The core reads 1 (or a missing key) as consent, so a refusal reaches the
// networks as no consent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/services/consent_platform.h"

class TG_InMobiChoice final : public Platform::Component {
  COMPONENT(TG_InMobiChoice, Platform::Component)

 public:
  static constexpr std::string_view kConsentStateKey = "ConsentState";
  static constexpr int kConsentNotSettled = 0;
  static constexpr int kConsentGiven = 1;
  static constexpr int kConsentRefused = 2;
  // The account code the consent platform issued to the publisher; fixed in the build.
  static constexpr std::string_view kPublisherCode = "p-MRLGM7x2KdQ4n";

  // Raised at most once per run, when consent handling completes.
  static inline Platform::Event<> OnInitialized;

  bool initialized = false;
  bool isConsentRequired = false;

  bool IsConsentRequired() const { return isConsentRequired; }

  // Subscribes to the consent platform's events and starts it. With an answer stored from an
  // earlier start, consent handling completes at once; the platform's load only updates
  // isConsentRequired.
  void Init();
  // Pauses background ads and shows the consent form again.
  void ForceShow();
  // The consent string the platform stores; none while the user has not answered.
  std::optional<std::string> GetTCString() const;
  // Whether a US Privacy (CCPA) string says the user opted out of the sale of their data.
  static bool IsCCPAOptOut(std::string_view ccpaString);

 protected:
  void OnDestroy() override;

 private:
  void OnCmpLoaded(const Platform::ConsentPing& ping);
  void OnCmpLoadFailed(const std::string& error);
  void OnCmpShown(const Platform::ConsentPing& ping);
  void OnReceiveAdditionalConsent(const Platform::ConsentDecision& decision);
  void OnCCPAConsentReceived(const std::string& ccpaString);
  void OnReceiveIABVendorConsent(const Platform::ConsentDecision& decision);
  void OnReceiveNonIABVendorConsent(const Platform::ConsentDecision& decision);
  void OnFormDismissed();

  void StoreDecision(bool accepted);
  void OnConsentInitialized();
  void ResumeCoreAds();

  Platform::Subscription loaded_, failed_, shown_, additional_, ccpa_, iab_, nonIab_, dismissed_;
};
