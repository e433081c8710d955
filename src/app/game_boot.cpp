#include "app/game_boot.h"

#include <optional>
#include <string>

#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "gameplay/gameplay_types.h"
#include "mediation/mediation_types.h"
#include "platform/assets/scene_manager.h"
#include "platform/input/desktop_touch_input.h"
#include "platform/input/scene_pointer.h"
#include "platform/platform_types.h"
#include "platform/services/service_profile.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_constants.h"
#include "shared/shared_types.h"

namespace Thief {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::SaveData;

Platform::Status BootGame(Platform::Engine& engine, const BootSettings& settings) {
  Platform::RegisterPlatformTypes();
  MirelGames::Shared::RegisterSharedTypes();
  MirelGames::Briskwork::RegisterFrameworkTypes();
  RegisterGameplayTypes();
  RegisterMediationTypes();  // GameManager creates the "Tollgate" core by its type name
  engine.System<Platform::UiInput>();
  engine.System<Platform::DesktopTouchInput>();  // the keyboard and mouse play the controls
  engine.System<Platform::ScenePointer>();       // presses no UI takes reach the world
  if (!settings.servicesProfile.empty()) {
    const Platform::Status loaded =
        engine.System<Platform::ServiceProfile>().LoadFile(settings.servicesProfile);
    if (!loaded.ok()) return loaded;
  }
  if (settings.level) {
    const int levels = BriskSettings::GetPlayableLevels();
    if (*settings.level > levels) {
      return Platform::Error{"--level " + std::to_string(*settings.level) +
                             ": the game has levels 1 to " + std::to_string(levels)};
    }
  }
  std::optional<MirelGames::Briskwork::Generic::GameMode> mode;
  if (!settings.mode.empty()) {
    mode = Platform::EnumFromName<MirelGames::Briskwork::Generic::GameMode>(settings.mode);
    if (!mode) return Platform::Error{"--mode " + settings.mode + ": not a game mode"};
  }
  if (!settings.server.empty()) MirelGames::Shared::SharedConstants::CORE_URL = settings.server;
  // The settings asset publishes the project identity before the save key is derived from it.
  BriskSettings::OverrideSharedData();
  if (!SaveData::Instance) Brisk_SaveSystem::LoadProgress();
  if (settings.level) {
    // The hand-over the level selection screen makes: the level controller then sets up this
    // level with its own player, in level mode.
    MirelGames::Briskwork::Controllers::GameManager& game =
        MirelGames::Briskwork::Controllers::GameManager::Instance();
    game.SessionStartScene = MirelGames::Briskwork::Generic::Scenes::LevelSelection;
    game.CurrentGameMode = MirelGames::Briskwork::Generic::GameMode::LevelMode;
    game.CurrentLevel = *settings.level;
  }
  if (mode) {
    // The hand-over the main menu's mode buttons make (a chosen level comes after it).
    MirelGames::Briskwork::Controllers::GameManager& game =
        MirelGames::Briskwork::Controllers::GameManager::Instance();
    game.CurrentGameMode = *mode;
    if (!settings.level) game.SessionStartScene = MirelGames::Briskwork::Generic::Scenes::MainMenu;
  }
  Platform::SceneManager::LoadScene(settings.scene);
  return {};
}

}  // namespace Thief
