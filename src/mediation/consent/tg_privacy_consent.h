#pragma once
// The mediation core's front to privacy consent. The core adds it to its own object, subscribes
// to OnInitialized and calls Initialize(); OnInitialized is raised once the user's choice is
// known (or consent is not needed), and only then does the core start the ad networks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_info.h"

class TG_InMobiChoice;

class TG_PrivacyConsent final : public Platform::Component {
  COMPONENT(TG_PrivacyConsent, Platform::Component)

 public:
  enum class EEARegionStatus : std::int32_t { Unknown = 0, InEEA = 1, NotInEEA = 2 };

  // The reply of the ad service's region endpoint.
  struct GoogleServiceResponse {
    RECORD(GoogleServiceResponse)
   public:
    bool is_request_in_eea_or_unknown = false;
    bool IsFromEEA() const { return is_request_in_eea_or_unknown; }
  };

  // The ad service whose public vendor configuration tells the request's region.
  static constexpr std::string_view kRegionServiceAddress = "https://adservice.google.com";
  static constexpr std::string_view kRegionServicePath = "/getconfig/pubvendors";

  // Consent handling is complete; the core's mediation start listens here.
  static inline Platform::Event<> OnInitialized;

  Platform::Ref<TG_InMobiChoice> inMobiChoice;
  EEARegionStatus Region = EEARegionStatus::Unknown;

  // Starts consent handling; once, right after the component is added.
  void Initialize();
  // Re-opens the consent form (the user may change the answer).
  void ShowConsent();
  // The transparency-and-consent string the consent platform stores; none before Initialize
  // or while the user has not answered.
  std::optional<std::string> GetTCFString() const;
  // Whether the privacy regulation applies to this user; false before Initialize.
  bool IsConsentRequired() const;

  // Asks the region service whether this request comes from the EEA and sets Region.
  // Nothing in the start-up calls it; the address is a parameter so a test can aim it.
  Platform::Routine DetectRegionViaGoogleService(
      std::string serviceAddress = std::string(kRegionServiceAddress));

 protected:
  void OnDestroy() override;

 private:
  void OnChoiceInitialized();

  Platform::ListenerId choiceListener_ = 0;
};

namespace Platform {
template <>
struct EnumTraits<TG_PrivacyConsent::EEARegionStatus> {
  using E = TG_PrivacyConsent::EEARegionStatus;
  static constexpr std::array entries{EnumEntry<E>{E::Unknown, "Unknown"},
                                      EnumEntry<E>{E::InEEA, "InEEA"},
                                      EnumEntry<E>{E::NotInEEA, "NotInEEA"}};
};
}  // namespace Platform
