/*
 * Answers tracking requests from a script and remembers the first real answer in the preferences.
 * RequestAuthorization settles and stores the status at once but only queues the callback;
 * OnAfterRoutines delivers it when unscaled time reaches its moment.
 */
#include "platform/services/tracking_authorization.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "platform/services/script_section.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "tracking";

TrackingAuthorizationStatus StatusNamed(const std::string& name) {
  if (name == "denied") return TrackingAuthorizationStatus::Denied;
  if (name == "restricted") return TrackingAuthorizationStatus::Restricted;
  if (name == "notDetermined") return TrackingAuthorizationStatus::NotDetermined;
  // Any other name counts as authorized, the same answer the script defaults to.
  return TrackingAuthorizationStatus::Authorized;
}

}  // namespace

TrackingAuthorizationStatus TrackingAuthorization::Status() const {
  const int stored = engine_.preferences().GetInt(kStatusKey, 0);
  // Keeps the cast inside the enum: a stored 4 reads as NotDetermined, so the next request asks
  // again.
  if (stored < 0 || stored > 3) return TrackingAuthorizationStatus::NotDetermined;
  return static_cast<TrackingAuthorizationStatus>(stored);
}

void TrackingAuthorization::RequestAuthorization(
    std::function<void(TrackingAuthorizationStatus)> onAnswer) {
  engine_.System<ServiceCallLog>().Record(kService, "RequestAuthorization");
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  const double latency = script.Seconds("latency", 0.3);
  TrackingAuthorizationStatus status = Status();
  if (status == TrackingAuthorizationStatus::NotDetermined) {
    // The system prompt: the script is the user.
    status = StatusNamed(script.Choice("answer", "authorized",
                                       {"authorized", "denied", "restricted", "notDetermined"}));
    // A scripted "notDetermined" is not stored, so the next request consults the script again.
    if (status != TrackingAuthorizationStatus::NotDetermined) {
      engine_.preferences().SetInt(kStatusKey, static_cast<int>(status));
    }
  }
  // The status is captured by value, so later preference changes do not alter this answer.
  // Requested at 10.0 with latency 0.3, it is due at 10.3.
  pending_.Add(engine_.time().unscaledTime + latency, [status, onAnswer = std::move(onAnswer)] {
    if (onAnswer) onAnswer(status);
  });
}

void TrackingAuthorization::OnAfterRoutines() {
  const double now = engine_.time().unscaledTime;
  pending_.DeliverDue(now);
}

}  // namespace Platform
