#pragma once
// Scheduled local notifications: at every start the manager cancels what earlier runs left,
// asks the player for permission the first time, and schedules a repeating reminder with a
// random text; the daily rewards schedule theirs through it. Both kinds share one identifier,
// so the latest one stands.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/local_notifications.h"
#include "shared/singleton_persistent.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_NotificationManager : public SingletonPersistent<Brisk_NotificationManager> {
  COMPONENT(Brisk_NotificationManager, SingletonPersistent<Brisk_NotificationManager>)

 public:
  static constexpr std::string_view NotificationId = "notification-default";
  // Badge, sound, alert and the app's own notification settings.
  static constexpr std::int32_t PermissionOptions =
      Platform::NotificationBadge | Platform::NotificationSound | Platform::NotificationAlert |
      Platform::NotificationProvidesAppSettings;

  double TimeValue = 24.0;  // hours between reminders
  std::string Title;        // not sent: the reminder carries the product name
  std::vector<std::string> Messages;

  void CreateAndScheduleNotification(double interval);
  void CreateAndScheduleDRSNotification(std::int32_t interval, std::string_view title,
                                        std::string_view message);

 protected:
  void Start() override;

 private:
  Platform::LocalNotifications& Service();
  void RequestPermission();
  void Schedule(Platform::LocalNotification notification);

  // Fixed seed: a headless run logs the same reminder text on every machine.
  std::mt19937 random_{};
};

}  // namespace MirelGames::Briskwork::Controllers
