#pragma once
// The level controller of the gameplay scene: sets the chosen level up from its design data,
// places the players, runs the objective chain and the countdown, decides win and loss, pays
// the rewards, shows the end-of-level screens and loads the next scene. The scene object that
// carries it is tagged "GameController"; gameplay code reaches it through GameManager.
//
// Levels, players and sandbox tasks are one-based in every field here; indexes into the design
// arrays are zero-based.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/facades/instructions_manager.h"
#include "framework/settings/generic_enums.h"
#include "framework/settings/level_data.h"
#include "framework/settings/player_attributes.h"
#include "framework/settings/sandbox_data.h"
#include "framework/settings/ui_records.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_GameController : public Platform::Component {
  COMPONENT(Brisk_GameController, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<InstructionsManager> InstructionManager;
  Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;  // after the last level, survival
  Generic::Scenes NextScene = Generic::Scenes::GamePlay;      // the next level or sandbox day
  bool EnableLoadingScreen = false;
  Generic::GameMode ModeType = Generic::GameMode::LevelMode;  // when started directly
  std::int32_t StartLevel = 1;  // when started directly; then the level played
  std::int32_t currentLevel = 0;
  std::int32_t currentSandboxLevel = 0;
  bool DebugStartPlayer = false;  // forced off at level initialisation
  std::int32_t StartPlayer = 1;   // then the player used
  std::int32_t LevelTime = 0;     // seconds left on the countdown
  std::int32_t TotalObjectives = 0;
  std::int32_t CompletedObjectives = 0;
  std::int32_t RemainingObjectives = 0;  // copy of GameManager::Objectives
  GamePlayUI Interface;
  bool DeactivateOnStart = false;  // every player object off at start
  std::vector<PlayerAttributesGameplay> Players;
  bool EnableBriefing = false;
  std::vector<LevelData> Levels;  // index = level number - 1
  bool EnableSurvivalBriefing = false;
  LevelData SurvivalLevel;
  bool EnableSandboxBriefing = false;
  SandboxData SandboxLevel;
  bool EnableReason = false;            // show the game-over reason panel on a loss
  std::vector<GameOverReason> Reasons;  // by the loss's reason index
  float GameWinDelay = 1.0f;            // seconds before the win panel
  float GameLooseDelay = 1.0f;          // seconds before the failure panel
  std::int32_t RateCounter = 0;         // not read by the framework
  std::int32_t LevelWinCounter = 0;     // 1 once this attempt's rewards are paid
  std::int32_t PlayableLevels = 10;     // from the settings at scene start
  std::int32_t currentPlayer = 0;
  std::int32_t minutes = 0;  // countdown display
  std::int32_t revivalminutetime = 0;
  std::int32_t revivalSecondtime = 0;
  std::int32_t seconds = 0;
  std::string currentTime;  // the last countdown text, "mm:ss"
  std::int32_t Rewardamount = 0;
  std::int32_t ObjectiveMarkerCount = 0;  // the next objective to activate
  Platform::Ref<Platform::GameObject> MainPlayer;
  Generic::Scenes CurrentScene = Generic::Scenes::GamePlay;
  bool StartLoadNextScene = false;  // a scene change has started
  std::int32_t reward = 0;          // the last reward calculation
  float TimePerct = 0.0f;           // time left, percent of the level's time
  bool ischecked = false;           // the arrows were toggled in this attempt

  // ---- Set-up (run by the scene start) ----
  void InitializeController();
  void InitializeScene();
  void InitializeLevel();
  void InitializePlayers();
  void SpawnPlayers();
  void SetupCurrentLevel();
  void ActivateCurrentLevel();
  void ActivateSurvivalMode();
  void ActivateSandboxMode();
  void ActivateSandboxTask();

  // ---- Buttons ----
  void PauseGame();
  void ResumeGame();
  void HideLevelBrief();
  void OpenSettings();
  void CloseSettings();
  // Each scene change starts once: a second press only repeats the closing resets.
  void LoadCurrentLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void ButtonPressedSFX();

  // ---- Progress ----
  void IncreaseTime();     // 30 seconds more
  void UpdateObjective();  // as GameManager::ObjectiveComplete()
  void TaskComplete();
  void DayComplete();
  void CheckLevelStatus(std::int32_t ReasonIndex);
  void ActivateObjective();
  void ObjectiveInstruction();
  void SetGameOverReason(std::int32_t reasonIndex);
  Platform::Routine LevelStatusVerified();

  // ---- Timers (repeating calls by name) ----
  void GameTimer();
  void SandboxTimer();

  // ---- Rewards ----
  std::int32_t CalculateRewardAmount(std::int32_t index);
  void GiveRewards();
  void SaveRewards(Generic::CurrencyTypes RewardType, std::int32_t rewardAmount);
  void UpdateLevel();

  // ---- Players ----
  void SwitchPlayer(std::int32_t PlayerIndex, bool DisableCurrentPlayer);
  void SwitchControls();
  void ActivatePlayer(std::int32_t PlayerIndex);
  void DeactivatePlayer(std::int32_t PlayerIndex, bool isActive);
  static void SetObjectPosition(const Platform::Ref<Platform::GameObject>& Object,
                                const Platform::Ref<Platform::Transform>& Position);
  bool IsSurvivalMode() const;
  void BriskLevelArraowActive();

  // The level being played; null (after logging an error) when `currentLevel` has no entry.
  LevelData* CurrentLevelData();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceSecondaryPlayers(const LevelData& level);
  void StartTimerDisplay(const LevelData& level, bool withRevival);
  void ShowBriefing(const std::string& brief);
  void ShowTimerText();
  void CheckSurvivalStatus(std::int32_t ReasonIndex);
  void EndLevel(Generic::SoundType cue);
  // The start of a scene change, once per scene (false on a repeated press).
  bool BeginSceneChange();
  // The per-attempt flags every scene change clears.
  void ResetAttempt();

  Platform::Subscription gameInitialized_;
  Platform::Subscription settingsClosed_;
  Platform::RoutineHandle endSequence_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace MirelGames::Briskwork::Controllers
