/*
 * Keeps one daily reward object per process by storing the first to wake in a static reference and
 * destroying the object of a later copy.
 */
#include "framework/daily_rewards/daily_reward_system.h"

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void DailyRewardSystem::Reflect(Platform::TypeBuilder<DailyRewardSystem>&) {}

Platform::Ref<DailyRewardSystem> DailyRewardSystem::Instance() {
  if (!instance && Platform::Engine::HasCurrent()) {
    instance = Platform::Ref<DailyRewardSystem>(
        Platform::Engine::Current().FindObjectOfType<DailyRewardSystem>());
  }
  return instance;
}

void DailyRewardSystem::Awake() {
  if (instance && instance.Get() != this) {
    gameObject().engine().Destroy(gameObject());
    // Returning before DRSCore::Awake keeps the copy from subscribing to scene loads.
    return;
  }
  instance = Platform::Ref<DailyRewardSystem>(this);
  DRSCore::Awake();
}

void DailyRewardSystem::OnDestroy() {
  DRSCore::OnDestroy();
}

}  // namespace MirelGames::Briskwork::Controllers
