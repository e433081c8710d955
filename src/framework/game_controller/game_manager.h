#pragma once
// The process-wide game state: what the menus chose, which scene led into the gameplay, the
// game state and the objectives still open. Gameplay code reports progress only through it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/settings/generic_enums.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace Platform {
class Component;
}

namespace MirelGames::Briskwork::Controllers {

class Brisk_GameController;

using onGameInitialized = Platform::Event<>;

class GameManager {
 public:
  // Created on first use: publishes the settings identity and creates the persistent
  // "FadeSystem" object and, when the game registered the mediation types, the "Tollgate" one.
  static GameManager& Instance();
  // Forgets the instance, for a new engine (tests, a restarted game).
  static void ResetInstance();

  std::int32_t ObjectiveCounter = 0;
  onGameInitialized OnGameInitialized;
  bool isrevival = false;
  std::int32_t CurrentLevel = 1;   // one-based
  std::int32_t SandboxLevel = 0;   // one-based
  std::int32_t CurrentPlayer = 1;  // one-based
  std::int32_t Objectives = 1;     // still open in the running level
  Generic::Scenes SessionStartScene = Generic::Scenes::GamePlay;
  Generic::Scenes NextSceneToLoad = Generic::Scenes::SplashScreen;
  Generic::GameMode CurrentGameMode = Generic::GameMode::LevelMode;
  Platform::Ref<Platform::Component> CurrentGameManagerinteractable;
  Platform::Ref<Brisk_GameController> brisk_GameController;
  Generic::GameState CurrentGameState = Generic::GameState::None;
  Platform::Ref<Brisk_GameController> GC;

  // Loads the save file once per process, then runs OnGameInitialized's listeners.
  void InitializeGame();
  void InitializeGC();
  void ObjectiveComplete();
  void GameLoose(std::int32_t reasonIndex);
  void DayComplete();
  void TaskComplete();
  void SwitchPlayer(std::int32_t index, bool active);
  void PauseTimer();
  void ResumeTimer();
  bool IsSFXControllerAvailable() const;
  Brisk_GameController* GetGameController() const;

 private:
  static constexpr std::string_view MediationCoreType = "Tollgate";

  GameManager();
  void CreateMediationCore();
  static std::unique_ptr<GameManager>& Slot();
};

}  // namespace MirelGames::Briskwork::Controllers
