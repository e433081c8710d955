#pragma once
// The daily reward system of the game (see DRSCore). One per process: the first to wake is
// the instance and stays; a copy brought in by another scene removes its own object.

#include "framework/daily_rewards/drs_core.h"

namespace MirelGames::Briskwork::Controllers {

class DailyRewardSystem : public DRSCore {
  COMPONENT(DailyRewardSystem, DRSCore)

 public:
  // The stored instance, or the one found in the loaded scenes.
  static Platform::Ref<DailyRewardSystem> Instance();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Platform::Ref<DailyRewardSystem> instance;
};

}  // namespace MirelGames::Briskwork::Controllers
