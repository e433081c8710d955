/*
 * Schedules the game's local reminder notifications through the engine's notification service. On
 * start it clears the earlier notifications, asks for the permission status, requests permission
 * if that is still undetermined, and schedules a reminder. Both public scheduling methods end in
 * one shared step that logs the outcome.
 */
#include "framework/notifications/brisk_notification_manager.h"

#include <string>
#include <utility>

#include "framework/settings/brisk_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Platform::NotificationAuthorizationStatus;
using Shared::SharedUtils;

void Brisk_NotificationManager::Reflect(Platform::TypeBuilder<Brisk_NotificationManager>& type) {
  type.Field("TimeValue", &Brisk_NotificationManager::TimeValue, "hours between reminders")
      .Field("Title", &Brisk_NotificationManager::Title, "not sent")
      .Field("Messages", &Brisk_NotificationManager::Messages, "reminder texts, one picked")
      .Operation("CreateAndScheduleNotification",
                 &Brisk_NotificationManager::CreateAndScheduleNotification);
}

Platform::LocalNotifications& Brisk_NotificationManager::Service() {
  return gameObject().engine().System<Platform::LocalNotifications>();
}

void Brisk_NotificationManager::Start() {
  Service().CancelAllNotifications();
  Platform::Ref<Brisk_NotificationManager> self(this);
  Service().GetSettings([self](NotificationAuthorizationStatus status) {
    // The answer comes through a callback, so the manager is looked up again through the
    // reference; once it is destroyed, nothing is requested or scheduled.
    Brisk_NotificationManager* manager = self.Get();
    if (!manager) return;
    if (status == NotificationAuthorizationStatus::NotDetermined) manager->RequestPermission();
    // Runs whatever the status is, even right after a permission request. Hours become seconds
    // here: a TimeValue of 2 gives 7200.
    manager->CreateAndScheduleNotification(manager->TimeValue * 3600.0);
  });
}

void Brisk_NotificationManager::RequestPermission() {
  Platform::Ref<Brisk_NotificationManager> self(this);
  Service().RequestAuthorization(
      PermissionOptions, true, [self](const Platform::NotificationPermissionAnswer& answer) {
        SharedUtils::ShowMessage_Brisk("Request for access finished.");
        SharedUtils::ShowMessage_Brisk(
            "Notification access status: " +
            std::string(Platform::NotificationAuthorizationStatusName(answer.status)));
        Brisk_NotificationManager* manager = self.Get();
        // The status is logged even if the manager is gone, but scheduling again needs both a live
        // manager and a granted permission.
        if (manager && answer.status == NotificationAuthorizationStatus::Authorized) {
          manager->CreateAndScheduleNotification(manager->TimeValue * 3600.0);
        }
      });
}

void Brisk_NotificationManager::CreateAndScheduleNotification(double interval) {
  std::string body;
  // With no messages the reminder is still scheduled, with an empty body. The check also keeps
  // size() - 1 from wrapping around at zero; the distribution includes both ends, so three
  // messages give indexes 0 to 2.
  if (!Messages.empty()) {
    body = Messages[std::uniform_int_distribution<std::size_t>(0, Messages.size() - 1)(random_)];
  }
  Schedule({std::string(NotificationId), BriskSettings::Instance().ProjectName, std::move(body),
            interval, true});
}

// Takes the interval as it is, without the hour conversion used for the reminder, and shares the
// reminder's identifier.
void Brisk_NotificationManager::CreateAndScheduleDRSNotification(std::int32_t interval,
                                                                 std::string_view title,
                                                                 std::string_view message) {
  Schedule({std::string(NotificationId), std::string(title), std::string(message),
            static_cast<double>(interval), true});
}

void Brisk_NotificationManager::Schedule(Platform::LocalNotification notification) {
  Service().Schedule(
      std::move(notification), [](const Platform::NotificationScheduleAnswer& answer) {
        if (answer.success) {
          SharedUtils::ShowMessage_Brisk("Request to schedule notification finished successfully.");
        } else {
          SharedUtils::ShowMessage_Brisk(
              "Request to schedule notification failed with error. Error: " + answer.error);
        }
      });
}

}  // namespace MirelGames::Briskwork::Controllers
