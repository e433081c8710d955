/*
 * Forwards button presses to panels that live in other systems. Each handler plays the press sound
 * first, so the player hears the tap even when the panel cannot open. The class keeps no state:
 * the reward and consent handlers look up their system at every press and write a log line when it
 * is absent, while the rating ones call static functions.
 */
#include "framework/scenes/menu_shortcuts.h"

#include "framework/daily_rewards/daily_reward_system.h"
#include "framework/notifications/notification_system.h"
#include "framework/rate/rate_system.h"
#include "framework/scenes/screen_support.h"
#include "platform/reflect/type_builder.h"
#include "shared/mediation_core.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Shared::SharedUtils;

void MenuShortcuts::Reflect(Platform::TypeBuilder<MenuShortcuts>& type) {
  // Scene buttons reach the handlers through these names, so renaming one means changing the
  // scenes that use it.
  type.Operation("OpenDailyRewards", &MenuShortcuts::OpenDailyRewards)
      .Operation("OpenRateDialog", &MenuShortcuts::OpenRateDialog)
      .Operation("OpenFeedbackForm", &MenuShortcuts::OpenFeedbackForm)
      .Operation("OpenPrivacyForm", &MenuShortcuts::OpenPrivacyForm);
}

void MenuShortcuts::OpenDailyRewards() {
  PlayScreenSound(Generic::SoundType::ButtonPressed);
  if (Platform::Ref<DailyRewardSystem> rewards = DailyRewardSystem::Instance()) {
    // The panel opens only once the time is known; until then the player is told why.
    if (!rewards->timeFetchComplete) {
      NotificationSystem::ShowToast("Checking the time. Try again in a moment.",
                                    Generic::NotificationType::Warning,
                                    Generic::NotificationPosition::Bottom);
    }
    // Called with or without the toast above, so the decision whether to show anything rests with
    // the reward system.
    rewards->OpenRewardPanel();
    return;
  }
  SharedUtils::Log("DailyRewardSystem is not present: OpenDailyRewards()",
                   SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Warning);
}

void MenuShortcuts::OpenRateDialog() {
  PlayScreenSound(Generic::SoundType::ButtonPressed);
  RateSystem::ShowRatePopup();
}

void MenuShortcuts::OpenFeedbackForm() {
  PlayScreenSound(Generic::SoundType::ButtonPressed);
  RateSystem::ShowFeedbackPopup();
}

void MenuShortcuts::OpenPrivacyForm() {
  PlayScreenSound(Generic::SoundType::ButtonPressed);
  // Looked up at each press rather than stored, so no pointer can outlast the core.
  if (Shared::MediationCore* core = Shared::MediationCore::Current()) {
    core->ShowConsentDialogue();
    return;
  }
  SharedUtils::Log("Instance Not Available !", SharedUtils::MessageSource::TG,
                   SharedUtils::MessageTypes::Info);
}

}  // namespace MirelGames::Briskwork::Controllers
