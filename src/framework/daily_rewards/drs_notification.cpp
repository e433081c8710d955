/*
 * Picks one title and description at random and hands them, with the delay, to the notification
 * manager. It needs a filled list and a live manager; without either it logs a warning and
 * schedules nothing.
 */
#include "framework/daily_rewards/drs_notification.h"

#include "framework/notifications/brisk_notification_manager.h"
#include "platform/reflect/type_builder.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

void DRSNotification::Reflect(Platform::TypeBuilder<DRSNotification>& type) {
  type.Field("notificationTxt", &DRSNotification::notificationTxt);
}

void DRSNotification::ScheduleNotification(std::int32_t time) {
  if (notificationTxt.empty()) {
    Shared::SharedUtils::Log("DRSNotification has no texts; no notification is scheduled.",
                             Shared::SharedUtils::MessageSource::BRISK,
                             Shared::SharedUtils::MessageTypes::Warning);
    return;
  }
  Brisk_NotificationManager* manager = Brisk_NotificationManager::Instance.Get();
  if (!manager) {
    Shared::SharedUtils::Log(
        "Brisk_NotificationManager is not present; the daily reward notification is not "
        "scheduled.",
        Shared::SharedUtils::MessageSource::BRISK, Shared::SharedUtils::MessageTypes::Warning);
    return;
  }
  // Both bounds are inclusive, hence size() - 1: three texts give 0, 1 or 2. The empty check has
  // to come first, since 0 - 1 would wrap to a huge std::size_t.
  std::uniform_int_distribution<std::size_t> pick(0, notificationTxt.size() - 1);
  const NotificationTxt& text = notificationTxt[pick(random_)];
  manager->CreateAndScheduleDRSNotification(time, text.title, text.description);
}

}  // namespace MirelGames::Briskwork::Controllers
