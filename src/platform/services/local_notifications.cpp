/*
 * Simulates the phone's notification service on top of the preference store, which holds the
 * permission status as an integer and the schedule as JSON text. No copy is kept in memory, so
 * each query reads the store again. A request is recorded, decided and stored at once; only its
 * answer waits, queued by Later and handed out by OnAfterRoutines. State can therefore already
 * have changed before the caller's callback runs.
 */
#include "platform/services/local_notifications.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/services/script_section.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "notifications";

// An unlisted name counts as Authorized, the same result as the "authorized" default
// RequestAuthorization passes.
NotificationAuthorizationStatus StatusNamed(const std::string& name) {
  if (name == "denied") return NotificationAuthorizationStatus::Denied;
  if (name == "provisional") return NotificationAuthorizationStatus::Provisional;
  if (name == "notDetermined") return NotificationAuthorizationStatus::NotDetermined;
  return NotificationAuthorizationStatus::Authorized;
}

// Default stream formatting drops trailing zeros and keeps six significant digits: 60.0 gives
// "60", 0.5 gives "0.5", 1234567 gives "1.23457e+06". It serves the call record and log lines;
// Store writes the number itself.
std::string FormatSeconds(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

std::string_view NotificationAuthorizationStatusName(NotificationAuthorizationStatus status) {
  switch (status) {
    case NotificationAuthorizationStatus::NotDetermined:
      return "NotDetermined";
    case NotificationAuthorizationStatus::Denied:
      return "Denied";
    case NotificationAuthorizationStatus::Authorized:
      return "Authorized";
    case NotificationAuthorizationStatus::Provisional:
      return "Provisional";
  }
  return "NotDetermined";
}

NotificationAuthorizationStatus LocalNotifications::Status() const {
  const int stored = engine_.preferences().GetInt(kStatusKey, 0);
  // The stored integer may be anything, so the range is checked before the cast. It must grow with
  // the enum, or a new status would read back as NotDetermined.
  if (stored < 0 || stored > 3) return NotificationAuthorizationStatus::NotDetermined;
  return static_cast<NotificationAuthorizationStatus>(stored);
}

void LocalNotifications::CancelAllNotifications() {
  engine_.System<ServiceCallLog>().Record(kService, "CancelAllNotifications");
  // Writes an empty list. Answers already queued in pending_ are not withdrawn and still arrive.
  Store({});
}

void LocalNotifications::GetSettings(
    std::function<void(NotificationAuthorizationStatus)> onSettings) {
  engine_.System<ServiceCallLog>().Record(kService, "GetSettings");
  // Taken now, not at delivery: a permission change during the latency does not alter this answer.
  const NotificationAuthorizationStatus status = Status();
  Later([status, onSettings = std::move(onSettings)] {
    if (onSettings) onSettings(status);
  });
}

void LocalNotifications::RequestAuthorization(
    std::int32_t options, bool prePermissionDialog,
    std::function<void(NotificationPermissionAnswer)> onAnswer) {
  engine_.System<ServiceCallLog>().Record(
      kService, "RequestAuthorization",
      {{"options", std::to_string(options)}, {"prePermission", prePermissionDialog ? "1" : "0"}});
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  NotificationPermissionAnswer answer{Status(), {}};
  // A scripted failure comes first and leaves the stored status alone, so the answer pairs the
  // current status with an error. A status already decided skips the prompt: once Denied is
  // stored, a script answer of "authorized" has no effect.
  if (script.Has("failRequest")) {
    answer.error = script.String("failRequest", "The request failed.");
  } else if (answer.status == NotificationAuthorizationStatus::NotDetermined) {
    // The system prompt: the script is the user.
    answer.status = StatusNamed(script.Choice(
        "answer", "authorized", {"authorized", "denied", "provisional", "notDetermined"}));
    // An undecided answer is not stored, so the next request prompts again.
    if (answer.status != NotificationAuthorizationStatus::NotDetermined) {
      engine_.preferences().SetInt(kStatusKey, static_cast<int>(answer.status));
    }
  }
  Later([answer = std::move(answer), onAnswer = std::move(onAnswer)] {
    if (onAnswer) onAnswer(answer);
  });
}

void LocalNotifications::Schedule(LocalNotification notification,
                                  std::function<void(NotificationScheduleAnswer)> onAnswer) {
  engine_.System<ServiceCallLog>().Record(
      kService, "Schedule",
      {{"identifier", notification.identifier},
       {"title", notification.title},
       {"body", notification.body},
       {"interval", FormatSeconds(notification.intervalSeconds)},
       {"repeats", notification.repeats ? "1" : "0"}});
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  NotificationScheduleAnswer answer{true, {}};
  // The scripted failure precedes the validity checks, and either one leaves the stored list
  // unchanged. A repeating interval of 60 passes and 59.9 is refused, while a single notification
  // may use 5.
  if (script.Has("failSchedule")) {
    answer = {false, script.String("failSchedule", "The notification could not be scheduled.")};
  } else if (notification.identifier.empty() || notification.intervalSeconds <= 0.0 ||
             (notification.repeats && notification.intervalSeconds < 60.0)) {
    // The phone's own rules: a repeating trigger fires at most once a minute.
    answer = {false, "Invalid trigger or identifier."};
  } else {
    std::vector<LocalNotification> scheduled = Scheduled();
    // Erasing before appending keeps identifiers unique and moves a replaced entry to the end:
    // scheduling "a" again in [a, b] gives [b, a]. The erase must also come before the move below,
    // which gives away the identifier it compares.
    std::erase_if(scheduled, [&notification](const LocalNotification& each) {
      return each.identifier == notification.identifier;
    });
    scheduled.push_back(std::move(notification));
    Store(scheduled);
  }
  Later([answer = std::move(answer), onAnswer = std::move(onAnswer)] {
    if (onAnswer) onAnswer(answer);
  });
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  const std::string stored = engine_.preferences().GetString(kScheduledKey, "[]");
  // With exceptions turned off, malformed text yields a discarded value, which is not an array and
  // so takes the warning path. The next successful Schedule then overwrites the unreadable text.
  const nlohmann::json list = nlohmann::json::parse(stored, nullptr, false);
  std::vector<LocalNotification> scheduled;
  if (!list.is_array()) {
    LogWarning("The scheduled local notifications could not be read; none are kept.");
    return scheduled;
  }
  for (const nlohmann::json& each : list) {
    // Entries that are not objects are skipped, and a missing field takes its default, so one
    // incomplete entry does not cost the rest of the list.
    if (!each.is_object()) continue;
    scheduled.push_back({each.value("identifier", ""), each.value("title", ""),
                         each.value("body", ""), each.value("interval", 0.0),
                         each.value("repeats", false)});
  }
  return scheduled;
}

std::vector<std::string> LocalNotifications::ScheduledLines() const {
  std::vector<std::string> lines;
  for (const LocalNotification& each : Scheduled()) {
    lines.push_back("Scheduled notification \"" + each.identifier + "\": \"" + each.title +
                    "\": \"" + each.body + "\" in " + FormatSeconds(each.intervalSeconds) + " s" +
                    (each.repeats ? ", repeating" : ""));
  }
  return lines;
}

// Replaces the whole stored list, so callers pass every entry to keep. The field names must match
// those Scheduled reads, or values come back as defaults.
void LocalNotifications::Store(const std::vector<LocalNotification>& scheduled) {
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& each : scheduled) {
    list.push_back({{"identifier", each.identifier},
                    {"title", each.title},
                    {"body", each.body},
                    {"interval", each.intervalSeconds},
                    {"repeats", each.repeats}});
  }
  engine_.preferences().SetString(kScheduledKey, list.dump());
}

void LocalNotifications::Later(std::function<void()> deliver) {
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  // The due time uses unscaled time, as OnAfterRoutines does, so slowing or stopping game time
  // does not hold answers back. With the default latency, a call at 12.0 is due at 12.1.
  pending_.Add(engine_.time().unscaledTime + script.Seconds("latency", 0.1), std::move(deliver));
}

void LocalNotifications::OnAfterRoutines() {
  const double now = engine_.time().unscaledTime;
  pending_.DeliverDue(now);
}

}  // namespace Platform
