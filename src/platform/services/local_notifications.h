#pragma once
// The simulated local notification service of the phone: the user's permission, notifications
// scheduled to fire after a time interval (once or repeating), and cancelling them all. What is
// scheduled outlives the app, as on a phone: the list is kept in the preference store, so the
// next start still finds it until the game cancels it. Answers arrive asynchronously, on the
// main thread, after a scripted latency of real time.
//
// Script: the "notifications" section of the ServiceProfile (docs/services-profile.md).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/timed_deliveries.h"

namespace Platform {

enum class NotificationAuthorizationStatus : std::int32_t {
  NotDetermined = 0,
  Denied = 1,
  Authorized = 2,
  Provisional = 3
};

std::string_view NotificationAuthorizationStatusName(NotificationAuthorizationStatus status);

// Bit values of the permission request's options.
enum NotificationAuthorizationOption : std::int32_t {
  NotificationBadge = 1,
  NotificationSound = 2,
  NotificationAlert = 4,
  NotificationCarPlay = 8,
  NotificationCriticalAlert = 16,
  NotificationProvidesAppSettings = 32,
  NotificationProvisional = 64
};

struct LocalNotification {
  std::string identifier;
  std::string title;
  std::string body;
  double intervalSeconds = 0.0;  // time-interval trigger: fires this long after scheduling
  bool repeats = false;

  bool operator==(const LocalNotification&) const = default;
};

struct NotificationPermissionAnswer {
  NotificationAuthorizationStatus status = NotificationAuthorizationStatus::NotDetermined;
  std::string error;  // empty when the request went through
};

struct NotificationScheduleAnswer {
  bool success = false;
  std::string error;
};

class LocalNotifications final : public EngineSystem {
 public:
  // The service keeps the user's answer and the scheduled notifications here.
  static constexpr std::string_view kStatusKey = "LocalNotifications_Status";
  static constexpr std::string_view kScheduledKey = "LocalNotifications_Scheduled";

  explicit LocalNotifications(Engine& engine) : engine_(engine) {}

  // Removes every scheduled notification, also those of earlier runs.
  void CancelAllNotifications();
  // The settings: the permission status as the user left it.
  void GetSettings(std::function<void(NotificationAuthorizationStatus)> onSettings);
  // Asks the user when the status is NotDetermined (the script answers), else answers the stored
  // status. `options` are NotificationAuthorizationOption bits.
  void RequestAuthorization(std::int32_t options, bool prePermissionDialog,
                            std::function<void(NotificationPermissionAnswer)> onAnswer);
  // Adds the notification; one with the same identifier is replaced.
  void Schedule(LocalNotification notification,
                std::function<void(NotificationScheduleAnswer)> onAnswer);

  NotificationAuthorizationStatus Status() const;
  // Every notification waiting to fire, in the order scheduled.
  std::vector<LocalNotification> Scheduled() const;
  // One line per scheduled notification, for the log of a headless run.
  std::vector<std::string> ScheduledLines() const;

  void OnAfterRoutines() override;

 private:
  void Later(std::function<void()> deliver);
  void Store(const std::vector<LocalNotification>& scheduled);

  Engine& engine_;
  TimedDeliveries pending_;
};

}  // namespace Platform
