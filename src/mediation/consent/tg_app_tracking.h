#pragma once
// The app-tracking authorisation handling. Only Apple builds ask the user; elsewhere
// Initialize and GetAuthorization do nothing. AuthorizationTrackingReceived records the status
// under "app_tracking" and tells listeners of every status but authorised (1).

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"

class TG_AppTracking final : public Platform::Component {
  COMPONENT(TG_AppTracking, Platform::Component)

 public:
  static constexpr std::string_view kAppTrackingKey = "app_tracking";

  // The status of a finished request: 0 not determined, 2 denied, 3 restricted.
  static inline Platform::Event<std::int32_t> OnAuthorizationRequestCompleted;

  void Initialize();
  // Asks the platform's tracking authorisation; with popup false only the current status is
  // read. The answer arrives in AuthorizationTrackingReceived.
  void GetAuthorization(bool popup);
  void AuthorizationTrackingReceived(std::int32_t status);
};
