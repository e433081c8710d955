#include "framework/framework_types.h"

#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/daily_rewards/daily_reward_system.h"
#include "framework/daily_rewards/drs_debugger.h"
#include "framework/daily_rewards/drs_notification.h"
#include "framework/daily_rewards/reward_prefab.h"
#include "framework/facades/game_tutorial.h"
#include "framework/facades/instructions_manager.h"
#include "framework/game_controller/brisk_game_controller.h"
#include "framework/notifications/brisk_notification_manager.h"
#include "framework/notifications/brisk_notification_toast.h"
#include "framework/rate/brisk_rate_dialog.h"
#include "framework/scenes/brisk_level_selection.h"
#include "framework/scenes/brisk_loading_screen.h"
#include "framework/scenes/loading_tips.h"
#include "framework/scenes/brisk_main_menu.h"
#include "framework/scenes/brisk_player_selection.h"
#include "framework/scenes/brisk_splash_screen.h"
#include "framework/scenes/fade_system.h"
#include "framework/scenes/menu_shortcuts.h"
#include "framework/settings/brisk_settings_link.h"
#include "framework/store/brisk_in_app_button.h"
#include "framework/store/brisk_in_app_controller.h"
#include "framework/store/brisk_store_button.h"
#include "framework/store/brisk_store_manager.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork {

void RegisterFrameworkTypes() {
  // The shared foundation's project initializer reaches the settings through this link.
  Settings::InstallBriskSettingsLink();
  Platform::RegisterType<Controllers::Brisk_GameController>();
  Platform::RegisterType<Controllers::InstructionsManager>();
  Platform::RegisterType<Controllers::GameTutorial>();
  Platform::RegisterType<Controllers::Brisk_SFXController>();
  Platform::RegisterType<Controllers::Brisk_GameSettings>();
  // Scene flow, screens and the purchase controller.
  Platform::RegisterType<Controllers::FadeSystem>();
  Platform::RegisterType<Controllers::Brisk_SplashScreen>();
  Platform::RegisterType<Controllers::Brisk_LoadingScreen>();
  Platform::RegisterType<Controllers::LoadingTips>();
  Platform::RegisterType<Controllers::Brisk_MainMenu>();
  Platform::RegisterType<Controllers::Brisk_LevelSelection>();
  Platform::RegisterType<Controllers::Brisk_PlayerSelection>();
  Platform::RegisterType<Controllers::Brisk_InAppController>();
  // The toast and the scheduled local notifications.
  Platform::RegisterType<Controllers::Brisk_NotificationToast>();
  Platform::RegisterType<Controllers::Brisk_NotificationManager>();
  // The store: purchase buttons, the store panel and its entries.
  Platform::RegisterType<Controllers::Brisk_InAppButton>();
  Platform::RegisterType<Controllers::Brisk_StoreButton>();
  Platform::RegisterType<Controllers::Brisk_StoreManager>();
  // The daily rewards.
  Platform::RegisterType<Controllers::DailyRewardSystem>();
  Platform::RegisterType<Controllers::RewardPrefab>();
  Platform::RegisterType<Controllers::DRSNotification>();
  Platform::RegisterType<Controllers::DRSDebugger>();
  // The rating and feedback dialog.
  Platform::RegisterType<Controllers::Brisk_RateDialog>();
  // Buttons of the menus and panels that reach the rewards, the rating and the consent form.
  Platform::RegisterType<Controllers::MenuShortcuts>();
  // The settings and design records are plain records, read through the components that hold
  // them.
}

}  // namespace MirelGames::Briskwork
