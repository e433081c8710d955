#pragma once
// The texts of the daily reward notification: one is picked at random for each claim and
// scheduled through the notification manager to fire when the next reward is ready.

#include <cstdint>
#include <random>
#include <vector>

#include "framework/daily_rewards/drs_types.h"
#include "shared/singleton.h"

namespace MirelGames::Briskwork::Controllers {

class DRSNotification : public Singleton<DRSNotification> {
  COMPONENT(DRSNotification, Singleton<DRSNotification>)

 public:
  std::vector<NotificationTxt> notificationTxt;

  // `time`: seconds from now.
  void ScheduleNotification(std::int32_t time);

 private:
  // Fixed seed: a headless run picks the same text on every machine.
  std::mt19937 random_{};
};

}  // namespace MirelGames::Briskwork::Controllers
