#pragma once
// The simulated app-tracking authorisation request (the system prompt Apple platforms show).
// A request answers asynchronously, on the main thread, after a scripted latency of real time;
// once the user has answered, later requests answer the stored status without asking again.
//
// Script: the "tracking" section of the ServiceProfile (docs/services-profile.md).

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/timed_deliveries.h"

namespace Platform {

enum class TrackingAuthorizationStatus : std::int32_t {
  NotDetermined = 0,
  Authorized = 1,
  Denied = 2,
  Restricted = 3
};

class TrackingAuthorization final : public EngineSystem {
 public:
  // The system keeps the user's answer here (the engine's preference store).
  static constexpr std::string_view kStatusKey = "TrackingAuthorization_Status";

  explicit TrackingAuthorization(Engine& engine) : engine_(engine) {}

  // The stored status; NotDetermined before the user was asked.
  TrackingAuthorizationStatus Status() const;
  // Asks the user when the status is NotDetermined (the script gives the answer), else answers
  // the stored status. The callback runs on the main thread after the latency.
  void RequestAuthorization(std::function<void(TrackingAuthorizationStatus)> onAnswer);

  void OnAfterRoutines() override;

 private:
  Engine& engine_;
  TimedDeliveries pending_;
};

}  // namespace Platform
