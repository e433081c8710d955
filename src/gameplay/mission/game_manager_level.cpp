#include "gameplay/mission/game_manager_level.h"

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/game_controller/game_manager.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::Brisk_SFXController;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Generic::GameState;

void Game_Manager::Reflect(Platform::TypeBuilder<Game_Manager>& type) {
  type.Field("IsIronPlayerSelected", &Game_Manager::IsIronPlayerSelected)
      .Field("levelCompleteObjectivenum", &Game_Manager::levelCompleteObjectivenum)
      .Field("IsCHeifCarSelected", &Game_Manager::IsCHeifCarSelected)
      .Field("IsSeconCarSelected", &Game_Manager::IsSeconCarSelected)
      .Field("RevivalPanel", &Game_Manager::RevivalPanel)
      .Operation("RevivalSection", &Game_Manager::RevivalSection);
}

void Game_Manager::Awake() {
  instance = this;
  LevelSceneHooks::Register(*this);
}

void Game_Manager::OnDestroy() {
  LevelSceneHooks::Unregister(*this);
}

void Game_Manager::RevivalSection() {
  GameManager& game = GameManager::Instance();
  game.isrevival = true;  // offered once per attempt; the controller clears it on a load
  game.CurrentGameState = GameState::GamePaused;
  if (game.IsSFXControllerAvailable()) Brisk_SFXController::Instance->PauseMusicLoop();
  Platform::Time::SetTimeScale(BriskSettings::GetPauseTimeScale());
  if (RevivalPanel) RevivalPanel->SetActive(true);
}
