#include "framework/game_controller/game_manager.h"

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/game_controller/brisk_game_controller.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/fade_system.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::GameState;

std::unique_ptr<GameManager>& GameManager::Slot() {
  static std::unique_ptr<GameManager> instance;
  return instance;
}

GameManager& GameManager::Instance() {
  std::unique_ptr<GameManager>& slot = Slot();
  if (!slot) slot.reset(new GameManager());
  return *slot;
}

void GameManager::ResetInstance() {
  Slot().reset();
}

GameManager::GameManager() {
  BriskSettings::OverrideSharedData();
  // Without a running engine (tooling) there is no scene to hold the persistent objects.
  if (!Platform::Engine::HasCurrent()) return;
  Platform::GameObject& fadeObject = Platform::Engine::Current().CreateObject("FadeSystem");
  FadeSystem& fader = fadeObject.AddComponent<FadeSystem>();
  // An older fader kept across scene loads wins; this copy destroyed itself on waking.
  if (!fader.IsDestroyed()) fader.Initialize(fadeObject.transform());
  CreateMediationCore();
}

void GameManager::CreateMediationCore() {
  // The framework does not include the mediation library: its core is made by its registered
  // type name, so a game that did not register the mediation types simply runs without ads.
  const Platform::TypeInfo* type = Platform::TypeRegistry::Instance().Find(MediationCoreType);
  if (!type || !type->IsComponent()) {
    Platform::LogWarning(
        "The mediation library's \"Tollgate\" type is not registered: the game runs without ads.");
    return;
  }
  std::unique_ptr<Platform::Component> core = type->create();
  if (!core) return;
  Platform::GameObject& object =
      Platform::Engine::Current().CreateObject(std::string(MediationCoreType));
  object.AddComponent(std::move(core));
}

void GameManager::InitializeGame() {
  if (!SaveData::Instance) {
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
  }
  if (OnGameInitialized.HasListeners()) OnGameInitialized.Invoke();
}

void GameManager::InitializeGC() {
  GC = nullptr;
  if (!Platform::Engine::HasCurrent()) return;
  if (Platform::GameObject* object = Platform::Engine::Current().FindWithTag("GameController")) {
    GC = object->GetComponent<Brisk_GameController>();
  }
}

namespace {
// Gameplay code may report progress in a scene without a level controller (a tutorial scene,
// say): the report then has no level to act on.
Brisk_GameController* ControllerFor(const Platform::Ref<Brisk_GameController>& gc,
                                    std::string_view operation) {
  if (Brisk_GameController* controller = gc.Get()) return controller;
  Platform::LogWarning(
      "No Brisk_GameController is present in the scene: " + std::string(operation) + "()");
  return nullptr;
}
}  // namespace

void GameManager::ObjectiveComplete() {
  if (Objectives > 0) {
    Objectives -= 1;
  } else if (Objectives < 0) {
    return;
  }
  if (auto* controller = ControllerFor(GC, "ObjectiveComplete")) controller->CheckLevelStatus(0);
}

void GameManager::GameLoose(std::int32_t reasonIndex) {
  if (CurrentGameState == GameState::GameLoose) {
    Platform::LogWarning("Game loose is being called multiple times !");
    return;
  }
  CurrentGameState = GameState::GameLoose;
  Platform::LogInfo("GameLose");
  if (auto* controller = ControllerFor(GC, "GameLoose")) controller->CheckLevelStatus(reasonIndex);
}

void GameManager::DayComplete() {
  if (CurrentGameState == GameState::GameWin) {
    Platform::LogWarning("Day Complete is being called multiple times !");
    return;
  }
  CurrentGameState = GameState::GameWin;
  if (auto* controller = ControllerFor(GC, "DayComplete")) controller->DayComplete();
}

void GameManager::TaskComplete() {
  if (auto* controller = ControllerFor(GC, "TaskComplete")) controller->TaskComplete();
}

void GameManager::SwitchPlayer(std::int32_t index, bool active) {
  if (auto* controller = ControllerFor(GC, "SwitchPlayer")) controller->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() {
  CurrentGameState = GameState::GamePaused;
}

void GameManager::ResumeTimer() {
  CurrentGameState = GameState::GameResumed;
}

Brisk_GameController* GameManager::GetGameController() const {
  return brisk_GameController.Get();
}

bool GameManager::IsSFXControllerAvailable() const {
  return static_cast<bool>(Brisk_SFXController::Instance);
}

}  // namespace MirelGames::Briskwork::Controllers
