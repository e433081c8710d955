/*
 * Runs a gameplay scene from start to end. Awake waits for the game to be initialized, then
 * InitializeController picks the level and player, places the players and starts one of three
 * modes. A repeating timer and the objective reports drive play from there; CheckLevelStatus reads
 * the outcome from GameManager, whose state and objective count are shared with other code, and
 * EndLevel starts the closing sequence. The Load methods then leave the scene. Level and player
 * numbers are one-based here, while the arrays and PlayerIndex are zero-based.
 */
#include "framework/game_controller/brisk_game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/facades/ads_manager.h"
#include "framework/game_controller/game_manager.h"
#include "framework/game_controller/level_scene_hooks.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/fade_system.h"
#include "framework/scenes/scene_flow.h"
#include "framework/settings/brisk_settings.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/frame_rate_counter.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::CurrencyTypes;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using Generic::SoundType;
using Shared::PlacementNames;
using Shared::SharedUtils;

namespace {

using ObjectRef = Platform::Ref<Platform::GameObject>;

std::string Str(std::int64_t value) {
  return std::to_string(value);
}

// Missing interface objects are skipped: a scene without, say, a reason panel still plays.
void SetActive(const ObjectRef& object, bool value) {
  if (object) object->SetActive(value);
}

// Acts on the object's parent, so a text hides or shows together with the panel that holds it. An
// object without a parent is left alone.
void SetParentActive(const ObjectRef& object, bool value) {
  if (!object) return;
  if (Platform::Transform* parent = object->transform().parent()) {
    parent->gameObject().SetActive(value);
  }
}

// Null both for a missing object and for one without a text component, so callers need a single
// test.
Platform::Text* TextOf(const ObjectRef& object) {
  return object ? object->GetComponent<Platform::Text>() : nullptr;
}

void SetText(const ObjectRef& object, const std::string& text) {
  if (Platform::Text* widget = TextOf(object)) widget->text = text;
}

// A player's on-screen controls: shown and usable, or invisible and letting taps through.
void SetControls(const PlayerAttributesGameplay& player, bool on) {
  // Alpha alone would leave invisible buttons catching taps, so the three values change together.
  // Controls without a CanvasGroup stay as they are.
  if (!player.PlayerControls) return;
  if (auto* group = player.PlayerControls->GetComponent<Platform::CanvasGroup>()) {
    group->alpha = on ? 1.0f : 0.0f;
    group->interactable = on;
    group->blocksRaycasts = on;
  }
}

// Two digits at least, with the sign in front: -1 reads "-01".
std::string TwoDigits(std::int64_t value) {
  // The sign is taken off before padding so that it does not count as a digit: 7 gives "07", -1
  // gives "-01", and 125 stays "125".
  const std::int64_t magnitude = value < 0 ? -value : value;
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// "{0:00}:{1:00}".
std::string ClockText(std::int64_t first, std::int64_t second) {
  return TwoDigits(first) + ":" + TwoDigits(second);
}

bool IsSoundAvailable() {
  return GameManager::Instance().IsSFXControllerAvailable();
}

// Null when sound is unavailable or no controller instance exists, so each caller tests the result
// before playing anything.
Brisk_SFXController* Sound() {
  return IsSoundAvailable() ? Brisk_SFXController::Instance.Get() : nullptr;
}

void SetTimeScale(float scale) {
  Platform::Time::SetTimeScale(scale);
}

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// value. Callers widen to 64 bits before subtracting 1, so even the lowest one-based number cannot
// overflow.
bool InRange(std::int64_t index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

void Brisk_GameController::Reflect(Platform::TypeBuilder<Brisk_GameController>& type) {
  using C = Brisk_GameController;
  // The strings "GameTimer" and "SandboxTimer" among the operations are also the ones passed to
  // InvokeRepeating and CancelInvoke, so keep them alike in both places.
  type.Field("InstructionManager", &C::InstructionManager)
      .Field("PreviousScene", &C::PreviousScene, "after the last level, survival, back button")
      .Field("NextScene", &C::NextScene, "the next level or sandbox day")
      .Field("EnableLoadingScreen", &C::EnableLoadingScreen)
      .Field("ModeType", &C::ModeType, "when the scene is started directly")
      .Field("StartLevel", &C::StartLevel, "one-based; when started directly")
      .Field("currentLevel", &C::currentLevel, "one-based; run time")
      .Field("currentSandboxLevel", &C::currentSandboxLevel, "one-based; run time")
      .Field("DebugStartPlayer", &C::DebugStartPlayer, "forced off at start")
      .Field("StartPlayer", &C::StartPlayer, "one-based")
      .Field("LevelTime", &C::LevelTime, "seconds left; run time")
      .Field("TotalObjectives", &C::TotalObjectives, "run time")
      .Field("CompletedObjectives", &C::CompletedObjectives, "run time")
      .Field("RemainingObjectives", &C::RemainingObjectives, "run time")
      .Field("Interface", &C::Interface)
      .Field("DeactivateOnStart", &C::DeactivateOnStart)
      .Field("Players", &C::Players)
      .Field("EnableBriefing", &C::EnableBriefing)
      .Field("Levels", &C::Levels, "index = level number - 1")
      .Field("EnableSurvivalBriefing", &C::EnableSurvivalBriefing)
      .Field("SurvivalLevel", &C::SurvivalLevel)
      .Field("EnableSandboxBriefing", &C::EnableSandboxBriefing)
      .Field("SandboxLevel", &C::SandboxLevel)
      .Field("EnableReason", &C::EnableReason, "show the game-over reason on a loss")
      .Field("Reasons", &C::Reasons, "by reason index")
      .Field("GameWinDelay", &C::GameWinDelay, "seconds")
      .Field("GameLooseDelay", &C::GameLooseDelay, "seconds")
      .Field("RateCounter", &C::RateCounter, "not read")
      .Field("LevelWinCounter", &C::LevelWinCounter, "run time")
      .Field("PlayableLevels", &C::PlayableLevels, "from the settings at start; 10")
      .Field("currentPlayer", &C::currentPlayer, "one-based; run time")
      .Field("minutes", &C::minutes, "run time")
      .Field("revivalminutetime", &C::revivalminutetime, "run time")
      .Field("revivalSecondtime", &C::revivalSecondtime, "run time")
      .Field("seconds", &C::seconds, "run time")
      .Field("currentTime", &C::currentTime, "\"mm:ss\"; run time")
      .Field("Rewardamount", &C::Rewardamount, "run time")
      .Field("ObjectiveMarkerCount", &C::ObjectiveMarkerCount, "run time")
      .Field("MainPlayer", &C::MainPlayer, "run time")
      .Field("CurrentScene", &C::CurrentScene, "GamePlay at start")
      .Field("StartLoadNextScene", &C::StartLoadNextScene, "run time")
      .Field("reward", &C::reward, "run time")
      .Field("TimePerct", &C::TimePerct, "run time")
      .Field("ischecked", &C::ischecked, "run time")
      .Operation("InitializeController", &C::InitializeController)
      .Operation("PauseGame", &C::PauseGame)
      .Operation("ResumeGame", &C::ResumeGame)
      .Operation("HideLevelBrief", &C::HideLevelBrief)
      .Operation("OpenSettings", &C::OpenSettings)
      .Operation("CloseSettings", &C::CloseSettings)
      .Operation("LoadCurrentLevel", &C::LoadCurrentLevel)
      .Operation("LoadNextLevel", &C::LoadNextLevel)
      .Operation("LoadPreviousLevel", &C::LoadPreviousLevel)
      .Operation("IncreaseTime", &C::IncreaseTime)
      .Operation("UpdateObjective", &C::UpdateObjective)
      .Operation("TaskComplete", &C::TaskComplete)
      .Operation("DayComplete", &C::DayComplete)
      .Operation("CheckLevelStatus", &C::CheckLevelStatus)
      .Operation("ActivatePlayer", &C::ActivatePlayer)
      .Operation("ButtonPressedSFX", &C::ButtonPressedSFX)
      .Operation("BriskLevelArraowActive", &C::BriskLevelArraowActive)
      .Operation("GameTimer", &C::GameTimer)
      .Operation("SandboxTimer", &C::SandboxTimer)
      .Operation("GiveRewards", &C::GiveRewards)
      .Operation("UpdateLevel", &C::UpdateLevel);
}

// ---- Scene start ----

void Brisk_GameController::Awake() {
  GameManager& game = GameManager::Instance();
  // Subscribed before InitializeGame is called, so that an event raised during that very call is
  // not missed.
  gameInitialized_ = game.OnGameInitialized.Subscribe([this] { InitializeController(); });
  game.InitializeGame();
  const Platform::DisplayState& display = gameObject().engine().display();
  // A display that reports no refresh rate has a zero denominator; skipping it avoids a division
  // by zero and keeps the frame rate target already set.
  if (display.refreshRateDenominator != 0) {
    gameObject().engine().time().targetFrameRate =
        display.refreshRateNumerator / display.refreshRateDenominator;
  }
}

void Brisk_GameController::Start() {
  if (Brisk_SFXController* sound = Sound()) sound->PlayMusicLoop(SoundType::GamePlayMusic);
  if (auto* counter = gameObject().engine().FindObjectOfType<Platform::FrameRateCounter>(true)) {
    // The frame counter is switched off in production and shown in the other stages.
    if (BriskSettings::GetProjectStage() == Settings::Stage::PRODUCTION) {
      counter->SetDisplay(Platform::FrameRateDisplay::Off);
      counter->SetEnabled(false);
    } else {
      counter->SetDisplay(Platform::FrameRateDisplay::Normal);
    }
  }
  AdsManager::HideMRECBanner();
}

// Both callbacks capture this controller, so their subscriptions must end before it is gone.
void Brisk_GameController::OnDestroy() {
  gameInitialized_.Reset();
  settingsClosed_.Reset();
}

// The order matters: InitializeLevel sets currentLevel and currentPlayer, InitializePlayers
// switches everyone off, and SpawnPlayers then places and activates the chosen one. The mode's own
// set-up comes last, because it destroys level objects and spawn markers whose positions
// SpawnPlayers still needs.
void Brisk_GameController::InitializeController() {
  // Dropping the subscription first makes this a one-time set-up; a later initialization event
  // does not start the level a second time.
  gameInitialized_.Reset();
  GameManager& game = GameManager::Instance();
  game.InitializeGC();
  InitializeScene();
  InitializeLevel();
  InitializePlayers();
  SpawnPlayers();
  SetParentActive(Interface.ObjectiveText, false);
  // Set after the players were placed: a directly started scene places them by the old mode.
  if (game.SessionStartScene == Scenes::GamePlay) game.CurrentGameMode = ModeType;
  switch (game.CurrentGameMode) {
    // Set-up checks the level's data and hides its markers before activation shows the first one;
    // in the reverse order the first marker would be hidden again.
    case GameMode::LevelMode:
      SetupCurrentLevel();
      ActivateCurrentLevel();
      break;
    case GameMode::SurvivalMode:
      ActivateSurvivalMode();
      break;
    case GameMode::SandboxMode:
      ActivateSandboxMode();
      break;
  }
}

// Puts back the global state that an earlier scene may have left behind, such as the pause time
// scale set at a level's end or paused audio, and hides the panels that are opened later on
// demand.
void Brisk_GameController::InitializeScene() {
  SetTimeScale(BriskSettings::GetDefaultTimeScale());
  AdsManager::HideBanner();
  GameManager::Instance().CurrentGameState = GameState::None;
  CurrentScene = Scenes::GamePlay;
  PlayableLevels = BriskSettings::GetPlayableLevels();
  Platform::AudioListener::SetPause(false);
  for (const ObjectRef* panel :
       {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed,
        &Interface.LevelComplete, &Interface.GameComplete, &Interface.RewardsPanel,
        &Interface.GameTimer, &Interface.ReasonPanel}) {
    SetActive(*panel, false);
  }
}

// Turns the one-based currentLevel into an entry of Levels: 3 gives Levels[2], while 0 or a number
// past the end logs an error and gives null. The pointer refers into the vector, so Levels must
// not be resized while a caller holds it.
LevelData* Brisk_GameController::CurrentLevelData() {
  if (InRange(std::int64_t{currentLevel} - 1, Levels.size())) return &Levels[currentLevel - 1];
  Platform::LogError("Level->" + Str(currentLevel) + " has not been defined in the inspector !");
  return nullptr;
}

// Decides which level and player this scene runs. Without any levels it returns early, and
// currentLevel and currentPlayer keep the values they had.
void Brisk_GameController::InitializeLevel() {
  DebugStartPlayer = false;
  GameManager& game = GameManager::Instance();
  game.ObjectiveCounter = 1;
  if (Levels.empty()) {
    Platform::LogError("You have not defined any levels in the editor!");
    return;
  }
  for (const LevelData& level : Levels) SetActive(level.LevelObject, false);
  SetActive(SurvivalLevel.LevelObject, false);

  // The level's own primary player, when the player was not chosen in the selection screen.
  auto primaryPlayerOf = [this](std::int32_t levelNumber) {
    currentLevel = levelNumber;
    if (LevelData* level = CurrentLevelData()) currentPlayer = level->PrimaryPlayer.PlayerIndex + 1;
  };
  // The session's first scene tells where the choice comes from. A scene started directly has no
  // earlier choice, so StartLevel is used; from the player selection both numbers come from
  // GameManager; otherwise just the level does.
  switch (game.SessionStartScene) {
    case Scenes::SplashScreen:
    case Scenes::LoadingScreen:
    case Scenes::MainMenu:
    case Scenes::LevelSelection:
      primaryPlayerOf(game.CurrentLevel);
      break;
    case Scenes::PlayerSelection:
      currentLevel = game.CurrentLevel;
      currentPlayer = game.CurrentPlayer;
      break;
    case Scenes::GamePlay:
      primaryPlayerOf(StartLevel);
      break;
  }
  // Written back so that GameManager agrees with a level taken from StartLevel; LoadNextLevel
  // later counts on from this number.
  game.CurrentLevel = currentLevel;
  StartLevel = currentLevel;
  StartPlayer = currentPlayer;
}

// Switches off the controls of all players, and their objects too if DeactivateOnStart is set.
// SpawnPlayers turns the chosen player on again afterwards.
void Brisk_GameController::InitializePlayers() {
  if (Players.empty()) {
    Platform::LogError("No Players have been assigned in the inspector !");
    return;
  }
  for (const PlayerAttributesGameplay& player : Players) {
    if (DeactivateOnStart) SetActive(player.PlayerObject, false);
    SetControls(player, false);
  }
}

// Places the chosen player at the primary spawn point of the level or of survival and makes it the
// main player, then places whatever else the mode needs. An invalid player number stops all
// placing, the secondary players included.
void Brisk_GameController::SpawnPlayers() {
  if (Players.empty()) return;
  if (!InRange(std::int64_t{currentPlayer} - 1, Players.size())) {
    Platform::LogError("Player->" + Str(currentPlayer) +
                       " has not been assigned in the inspector !");
    return;
  }
  const GameMode mode = GameManager::Instance().CurrentGameMode;
  LevelData* level = CurrentLevelData();
  // The level's primary index serves as a check on the data; the player actually moved is
  // currentPlayer, who may be a different one chosen in the selection screen.
  if (level && InRange(level->PrimaryPlayer.PlayerIndex, Players.size())) {
    const PlayerSpawn& spawn =
        mode == GameMode::SurvivalMode ? SurvivalLevel.PrimaryPlayer : level->PrimaryPlayer;
    SetObjectPosition(Players[currentPlayer - 1].PlayerObject, spawn.SpawnPoint);
    SwitchPlayer(currentPlayer, true);
  }
  switch (mode) {
    case GameMode::SurvivalMode:
      PlaceSecondaryPlayers(SurvivalLevel);
      break;
    case GameMode::SandboxMode: {
      // Sandbox moves its own primary player as well. This sets the position alone; activation has
      // been left to SwitchPlayer above.
      const PlayerSpawn& spawn = SandboxLevel.PrimaryPlayer;
      if (!InRange(spawn.PlayerIndex, Players.size())) {
        Platform::LogError("Player at Index-> " + Str(spawn.PlayerIndex) +
                           " does not exist in Players array !");
      } else {
        SetObjectPosition(Players[spawn.PlayerIndex].PlayerObject, spawn.SpawnPoint);
      }
      break;
    }
    case GameMode::LevelMode:
      if (level) PlaceSecondaryPlayers(*level);
      break;
  }
}

// Moves the secondary players to their spawn points without activating them. A bad entry is logged
// and skipped, and the remaining entries are still placed.
void Brisk_GameController::PlaceSecondaryPlayers(const LevelData& level) {
  if (!level.EnableSecondaryPlayers) return;
  if (level.SecondaryPlayers.empty()) {
    Platform::LogWarning("You have not specified any secondary players for Level->" +
                         Str(currentLevel));
    return;
  }
  for (const PlayerSpawn& spawn : level.SecondaryPlayers) {
    const std::int32_t i = spawn.PlayerIndex;
    // A secondary entry with the primary's index would pull that player away from the primary
    // spawn point, so it is refused.
    if (i == level.PrimaryPlayer.PlayerIndex) {
      Platform::LogError("Secondary player at Index->" + Str(i) +
                         " already specified as primary !");
    } else if (!InRange(i, Players.size())) {
      Platform::LogError("Player at Index->" + Str(i) +
                         " has not been assigned in the inspector !");
    } else {
      SetObjectPosition(Players[i].PlayerObject, spawn.SpawnPoint);
    }
  }
}

// Prepares the level before it is shown: hides the objective markers, puts the items in place and
// reports gaps in the data. Missing objectives, instructions or rewards are logged, and the set-up
// goes on.
void Brisk_GameController::SetupCurrentLevel() {
  LevelData* level = CurrentLevelData();
  if (!level) return;
  if (level->Objectives.empty()) {
    Platform::LogError("No Objectives have been defined in the inspector !");
  } else {
    for (std::size_t i = 0; i < level->Objectives.size(); ++i) {
      const ObjectivesInfo& objective = level->Objectives[i];
      SetActive(objective.ObjectiveMarker, false);
      if (objective.Instruction.empty()) {
        Platform::LogWarning("Please write insctruction for Level->" + Str(currentLevel) +
                             " Objective->" + Str(static_cast<std::int64_t>(i) + 1) +
                             " in the inspector !");
      }
    }
  }
  for (const ItemSpawner& item : level->Items) SetObjectPosition(item.Item, item.SpawnPoint);
  if (level->EnableRewards && level->LevelRewards.empty()) {
    Platform::LogError("No Rewards have been defined in the inspector !");
  }
  if (level->isCutSceneObjective) SetActive(level->SkipButton, true);
  if (level->isPlayerCarActive) SetActive(level->Playercar, true);
}

// Keeps the current level's object and destroys those of the other levels, then sets the counters
// and starts the clock and the first objective. Entries of Levels stay in the vector, so level
// numbers and the level pointer remain valid.
void Brisk_GameController::ActivateCurrentLevel() {
  LevelData* level = CurrentLevelData();
  if (!level) return;
  Platform::Engine& engine = gameObject().engine();
  for (LevelData& each : Levels) {
    if (&each == level) {
      SetActive(each.LevelObject, true);
    } else if (each.LevelObject) {
      // The other levels cannot be played in this scene any more; going to another one takes a
      // scene load.
      engine.Destroy(*each.LevelObject);
    }
  }
  // The spawn markers go once the players stand in place.
  for (LevelData& each : Levels) {
    if (!each.PrimaryPlayer.SpawnPoint) continue;
    if (Platform::Transform* marker = each.PrimaryPlayer.SpawnPoint->parent()) {
      engine.Destroy(marker->gameObject());
    }
  }

  GameManager& game = GameManager::Instance();
  TotalObjectives = RemainingObjectives = static_cast<std::int32_t>(level->Objectives.size());
  CompletedObjectives = 0;
  // GameManager's count is what GameTimer and CheckLevelStatus read, so it must be set before the
  // timer starts. At zero the clock would stand still.
  game.Objectives = TotalObjectives;
  // LevelTime is the clock in whole seconds: 2 minutes 30 seconds gives 150. It is set for untimed
  // levels too, because the reward calculation uses it.
  LevelTime = level->Minutes * 60 + level->Seconds;
  if (level->EnableTimer) {
    StartTimerDisplay(*level, true);
  } else {
    SetActive(Interface.GameTimer, false);
  }
  if (!level->Objectives.empty()) ActivateObjective();
}

// Shows the full time and starts the one-second countdown. LevelTime must be set beforehand, since
// GameTimer counts that down and derives the shown minutes and seconds from it. Survival passes
// false for withRevival and leaves the revival times untouched.
void Brisk_GameController::StartTimerDisplay(const LevelData& level, bool withRevival) {
  SetActive(Interface.GameTimer, true);
  minutes = level.Minutes;
  seconds = level.Seconds;
  if (withRevival) {
    revivalminutetime = level.RevivalMinutes;
    revivalSecondtime = level.RevivalSeconds;
  }
  currentTime = ClockText(minutes, seconds);
  SetText(Interface.TimerText, currentTime);
  // As the first tick comes at once and already takes off a second, a level of 02:30 soon reads
  // 02:29.
  InvokeRepeating("GameTimer", 0.0, 1.0);  // the first call at once
}

// Pauses the game behind the briefing panel. HideLevelBrief is the counterpart that restores the
// time scale and the game state.
void Brisk_GameController::ShowBriefing(const std::string& brief) {
  SetText(Interface.BriefingText, brief);
  SetActive(Interface.LevelBrief, true);
  SetTimeScale(BriskSettings::GetPauseTimeScale());
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

// Survival plays on its own level object with its own counters, so the objects of all ordinary
// levels are destroyed. No objective markers or instruction lines are started here.
void Brisk_GameController::ActivateSurvivalMode() {
  // CheckSurvivalStatus tests this flag, so a loss in survival brings up the failure panel without
  // a reason.
  EnableReason = false;
  SetParentActive(Interface.ObjectiveText, false);
  GameManager& game = GameManager::Instance();
  TotalObjectives = RemainingObjectives =
      static_cast<std::int32_t>(SurvivalLevel.Objectives.size());
  CompletedObjectives = 0;
  game.Objectives = TotalObjectives;
  LevelTime = SurvivalLevel.Minutes * 60 + SurvivalLevel.Seconds;
  if (SurvivalLevel.EnableTimer) {
    StartTimerDisplay(SurvivalLevel, false);
  } else {
    SetActive(Interface.GameTimer, false);
  }
  Platform::Engine& engine = gameObject().engine();
  for (LevelData& level : Levels) {
    if (level.LevelObject) engine.Destroy(*level.LevelObject);
  }
  SetActive(SurvivalLevel.LevelObject, true);
  for (const ItemSpawner& item : SurvivalLevel.Items) SetObjectPosition(item.Item, item.SpawnPoint);
  if (EnableSurvivalBriefing) ShowBriefing(SurvivalLevel.LevelBrief);
}

// Starts the day clock, which runs forward instead of counting down, and then the first task.
void Brisk_GameController::ActivateSandboxMode() {
  if (SandboxLevel.GameplayMinutes > 0.0f) {
    // 1440 is the number of minutes in a day. With GameplayMinutes at 24, each real second adds 60
    // game seconds, so the 86400 seconds of a game day pass in 1440 real seconds, which is 24
    // minutes.
    SandboxLevel.secondsPerSecond = 1440.0 / SandboxLevel.GameplayMinutes;
  } else {
    // The clock would run infinitely fast; it stands still instead.
    Platform::LogError("Sandbox GameplayMinutes must be above 0 !");
    SandboxLevel.secondsPerSecond = 0.0;
  }
  SetActive(Interface.GameTimer, true);
  InvokeRepeating("SandboxTimer", 0.0, 1.0);  // the first call at once
  ActivateSandboxTask();
}

// Picks the next task, shows its object alone and, if enabled, its briefing. The task number is
// kept in GameManager, so the sequence carries on from there in the next scene.
void Brisk_GameController::ActivateSandboxTask() {
  const auto taskCount = static_cast<std::int32_t>(SandboxLevel.TaskData.size());
  if (taskCount == 0) {
    Platform::LogError("No sandbox tasks have been defined in the inspector !");
    return;
  }
  GameManager& game = GameManager::Instance();
  if (SandboxLevel.TaskSequence == Sequences::Random) {
    // Both bounds are included, which matches the one-based task numbers. The same task may come
    // up twice in a row.
    game.SandboxLevel = std::uniform_int_distribution<std::int32_t>(1, taskCount)(random_);
  } else {
    const std::int32_t next = game.SandboxLevel + 1;
    // Wraps round at the end: with 3 tasks, 2 leads to 3 and 3 leads back to 1. A number below 1
    // also starts over, so the index below stays within TaskData.
    game.SandboxLevel = next > taskCount || next < 1 ? 1 : next;
  }
  currentSandboxLevel = game.SandboxLevel;
  for (const Task& task : SandboxLevel.TaskData) SetActive(task.TaskObject, false);
  const Task& active = SandboxLevel.TaskData[currentSandboxLevel - 1];
  SetActive(active.TaskObject, true);
  if (EnableSandboxBriefing) ShowBriefing(active.TaskBrief);
}

// ---- Timers ----

void Brisk_GameController::GameTimer() {
  GameManager& game = GameManager::Instance();
  const bool running = game.CurrentGameState != GameState::GameLoose && game.Objectives > 0;
  // Testing for >= 0 lets the clock go one step past zero and stop at -1. The time-out below
  // therefore runs on a single tick instead of once a second while the revival is on offer.
  if (LevelTime >= 0 && running) LevelTime -= 1;
  // LevelTime is the source and the two fields are derived from it: 95 gives 1 minute and 35
  // seconds.
  minutes = LevelTime / 60;
  seconds = LevelTime % 60;
  ShowTimerText();
  if (LevelTime == 0 && running) {
    switch (game.CurrentGameMode) {
      case GameMode::SurvivalMode:
        // Surviving the time is the objective.
        Platform::LogInfo("Demo2");
        game.ObjectiveComplete();
        break;
      case GameMode::LevelMode:
        // The revival is offered once per attempt: with isrevival already set, running out of time
        // loses the level. ResetAttempt clears the flag.
        if (game.isrevival) {
          game.GameLoose(0);
        } else if (LevelSceneHooks* scene = LevelSceneHooks::Current()) {
          scene->RevivalSection();
        } else {
          // Without the level scene's manager there is no revival to offer.
          Platform::LogWarning("No level scene manager to offer the revival: the level is lost.");
          game.GameLoose(0);
        }
        break;
      case GameMode::SandboxMode:
        // The sandbox has no time limit; its clock is SandboxTimer.
        break;
    }
  } else if (LevelTime >= 1 && LevelTime <= 15) {
    // Only an accepted revival turns the text white again.
    if (Platform::Text* text = TextOf(Interface.TimerText)) text->color = {1.0f, 0.0f, 0.0f, 1.0f};
    if (Brisk_SFXController* sound = Sound()) sound->PlaySingleSFX(SoundType::CountDown);
  }
}

void Brisk_GameController::ShowTimerText() {
  currentTime = ClockText(minutes, seconds);
  SetText(Interface.TimerText, currentTime);
}

// Advances the day clock by one real second's worth of game time. The units are running totals and
// not parts of one another: after 5400 game seconds, minutes is 90 and hours is 1.5.
void Brisk_GameController::SandboxTimer() {
  SandboxData& clock = SandboxLevel;
  clock.totalGameSeconds += clock.secondsPerSecond;
  clock.seconds = clock.totalGameSeconds;
  clock.minutes = clock.seconds / 60.0;
  clock.hours = clock.minutes / 60.0;
  clock.days = clock.hours / 24.0;
  clock.months = clock.days / 30.0;
  clock.years = clock.months / 12.0;
  // The remainders cut the totals down to a time of day: 90 minutes and 1.5 hours read "01:30",
  // and hour 25 reads as 01. The casts drop the fractions first.
  clock.GameTime = ClockText(static_cast<std::int64_t>(clock.hours) % 24,
                             static_cast<std::int64_t>(clock.minutes) % 60);
  SetText(Interface.TimerText, clock.GameTime);
}

// ---- Objectives ----

void Brisk_GameController::ActivateObjective() {
  LevelData* level = CurrentLevelData();
  if (!level) return;
  std::vector<ObjectivesInfo>& objectives = level->Objectives;
  const auto count = static_cast<std::int32_t>(objectives.size());
  const std::int32_t k = ObjectiveMarkerCount;
  if (k == 0) {
    if (!objectives.empty()) SetActive(objectives[0].ObjectiveMarker, true);
    ObjectiveInstruction();
    return;
  }
  if (k >= 1 && k - 1 < count) SetActive(objectives[k - 1].ObjectiveMarker, false);
  // Past the last objective there is no new instruction to show, and the counter stays where it
  // is.
  if (k >= count) return;
  SetActive(objectives[k].ObjectiveMarker, true);
  ObjectiveInstruction();
}

// Shows the instruction line and counts the marker as shown, which is what lets the next
// ActivateObjective call move on. The level briefing appears with the first objective alone, while
// nothing has been completed yet.
void Brisk_GameController::ObjectiveInstruction() {
  if (InstructionManager) InstructionManager->UpdateInstructions();
  ObjectiveMarkerCount += 1;
  if (EnableBriefing && CompletedObjectives == 0) {
    if (LevelData* level = CurrentLevelData()) ShowBriefing(level->LevelBrief);
  }
}

// Takes stock after an objective or a loss. While objectives remain it activates the next one and
// returns; otherwise it ends the level as won or lost. ReasonIndex matters on a loss alone, and
// sandbox mode is ignored here because its tasks advance through TaskComplete.
void Brisk_GameController::CheckLevelStatus(std::int32_t ReasonIndex) {
  GameManager& game = GameManager::Instance();
  if (game.CurrentGameMode == GameMode::SurvivalMode) {
    CheckSurvivalStatus(ReasonIndex);
    return;
  }
  if (game.CurrentGameMode != GameMode::LevelMode) return;
  LevelData* level = CurrentLevelData();
  if (!level) return;

  // The objective in hand ends, on a win and on a loss alike: its callbacks move the scene on.
  if (CompletedObjectives != TotalObjectives) {
    if (InRange(CompletedObjectives, level->Objectives.size())) {
      level->Objectives[CompletedObjectives].OnObjectiveComplete.Invoke();
    }
    CompletedObjectives += 1;
  }

  auto activateObjective = [&] {
    if (level->Objectives.empty()) {
      Platform::LogWarning("No Objectives have been defined in the inspector !");
    } else {
      ActivateObjective();
    }
  };

  SoundType cue = SoundType::LevelComplete;
  // The loss is tested before the counts, since a lost level usually still has objectives open and
  // would otherwise go on to the next one.
  if (game.CurrentGameState == GameState::GameLoose) {
    if (EnableReason) SetGameOverReason(ReasonIndex);
    cue = SoundType::LevelFailed;
  } else if (game.Objectives > 0) {
    RemainingObjectives = game.Objectives;
    activateObjective();
    return;
  } else if (game.Objectives == 0) {
    RemainingObjectives = 0;
    activateObjective();  // switches the last marker off
    // The last objective's line would stay up over the end of the level.
    SetParentActive(Interface.ObjectiveText, false);
    // LevelWinCounter lets the rewards be paid once per attempt, even if the win is reported
    // again. They must be paid before EndLevel, whose sequence writes the save file.
    if (level->EnableRewards && LevelWinCounter == 0) {
      GiveRewards();
      LevelWinCounter = 1;
    }
  }
  EndLevel(cue);
}

// Survival has no objective chain, but it still ends: caught, or free when the clock has run
// out. Without an end here the thief would be left standing on a lost or finished level.
void Brisk_GameController::CheckSurvivalStatus(std::int32_t ReasonIndex) {
  GameManager& game = GameManager::Instance();
  if (game.CurrentGameState == GameState::GameLoose) {
    if (EnableReason) SetGameOverReason(ReasonIndex);
    EndLevel(SoundType::LevelFailed);
    return;
  }
  if (game.Objectives != 0) return;
  RemainingObjectives = 0;
  // There is no chain to count through in survival, so the completed count jumps straight to the
  // total.
  CompletedObjectives = TotalObjectives;
  if (SurvivalLevel.EnableRewards && LevelWinCounter == 0) {
    GiveRewards();
    LevelWinCounter = 1;
  }
  EndLevel(SoundType::LevelComplete);
}

// The common end of wins, losses and sandbox days. The cue sets the sound alone; whether the level
// counts as lost is read from the game state inside the routine.
void Brisk_GameController::EndLevel(SoundType cue) {
  if (Brisk_SFXController* sound = Sound()) {
    sound->StopMusicLoop();
    sound->PlaySingleSFX(cue);
  }
  // A repeated end (another objective report after a win) starts the sequence over.
  StopCoroutine(endSequence_);
  endSequence_ = StartCoroutine(LevelStatusVerified());
}

// Fills the reason panel and shows it. An index outside Reasons is logged and the panel stays
// hidden, while the level still ends. A missing icon or text does not keep the panel from opening.
void Brisk_GameController::SetGameOverReason(std::int32_t reasonIndex) {
  if (Reasons.empty() || !InRange(reasonIndex, Reasons.size())) {
    Platform::LogError("Game over reason for index " + Str(reasonIndex) + " does not exist !");
    return;
  }
  const GameOverReason& reason = Reasons[reasonIndex];
  if (Interface.ReasonIcon) {
    if (auto* icon = Interface.ReasonIcon->GetComponent<Platform::Image>())
      icon->sprite = reason.Icon;
  }
  SetText(Interface.ReasonText, reason.Reason);
  SetActive(Interface.ReasonPanel, true);
}

// The closing sequence: stops the clocks, saves a win, shows the result panel after a delay, then
// the ads and the rewards panel. It runs over several seconds, and BeginSceneChange cuts it short
// when the player leaves earlier.
Platform::Routine Brisk_GameController::LevelStatusVerified() {
  // The clocks stop first, so no further tick can change the time or report a time-out during the
  // waits.
  CancelInvoke("GameTimer");
  CancelInvoke("SandboxTimer");
  // The game state is read afresh after every wait: the routine outlives this call.
  auto lost = [] { return GameManager::Instance().CurrentGameState == GameState::GameLoose; };
  PlacementNames placement = PlacementNames::LevelComplete;
  if (lost()) {
    co_await Platform::WaitForSeconds{GameLooseDelay};
    SetActive(Interface.LevelFailed, true);
    co_await Platform::WaitForSeconds{1.0};
    placement = PlacementNames::LevelFailed;
  } else {
    // Progress is saved before the first wait, so leaving during the delay does not lose the win
    // or its coins.
    UpdateLevel();
    co_await Platform::WaitForSeconds{GameWinDelay};
    // Winning the last playable level brings up the panel for the finished game in place of the
    // ordinary one.
    SetActive(currentLevel == PlayableLevels ? Interface.GameComplete : Interface.LevelComplete,
              true);
    co_await Platform::WaitForSeconds{1.0};
  }
  AdsManager::ShowAds(placement);
  AdsManager::ShowMRECBanner();
  AdsManager::ShowBanner();

  switch (GameManager::Instance().CurrentGameMode) {
    case GameMode::LevelMode: {
      const LevelData* level = CurrentLevelData();
      // Rewards are shown for a win on a level that has them; on a loss this keeps the panel
      // closed.
      SetActive(Interface.RewardsPanel, level && level->EnableRewards && !lost());
      co_await Platform::WaitForSeconds{0.5};
      break;
    }
    case GameMode::SurvivalMode:
      // A caught thief keeps the failure panel: its retry is the way back in.
      if (!lost()) {
        // Outside LevelMode, currentLevel says nothing about finishing the game, so the ordinary
        // completion panel replaces the finished-game panel that the shared part above may have
        // opened.
        SetActive(Interface.GameComplete, false);
        SetActive(Interface.LevelComplete, true);
        co_await Platform::WaitForSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
        SetActive(Interface.RewardsPanel, SurvivalLevel.EnableRewards);
      }
      co_await Platform::WaitForSeconds{0.5};
      break;
    case GameMode::SandboxMode:
      SetActive(Interface.GameComplete, false);
      SetActive(Interface.LevelComplete, true);
      co_await Platform::WaitForSeconds{1.0};
      AdsManager::ShowAds(PlacementNames::LevelComplete);
      co_await Platform::WaitForSeconds{0.5};
      break;
    default:
      co_await Platform::WaitForSeconds{0.5};
      break;
  }
  // The end screen stays at the pause time scale; BeginSceneChange restores the default before
  // another scene is loaded.
  SetTimeScale(BriskSettings::GetPauseTimeScale());
}

// Unlocks the next level and writes the save file. The file is written even when no level is
// unlocked, because it also carries the coins just earned. Without save data nothing happens.
void Brisk_GameController::UpdateLevel() {
  if (!SaveData::Instance) return;
  // Surviving pays coins but passes no level.
  const bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
  // Winning the furthest unlocked level alone moves progress on: with 5 saved, winning level 5
  // gives 6, while replaying level 3 leaves it at 5.
  if (!survival && currentLevel == SaveData::Instance->Level) {
    SaveData::Instance->Level = currentLevel + 1;
  }
  Brisk_SaveSystem::SaveProgress();
}

// ---- Rewards ----

std::int32_t Brisk_GameController::CalculateRewardAmount(std::int32_t index) {
  const LevelData* level = GameManager::Instance().CurrentGameMode == GameMode::LevelMode
                               ? CurrentLevelData()
                               : &SurvivalLevel;
  if (!level) return reward;
  const std::int32_t total = level->Minutes * 60 + level->Seconds;
  // With 30 of 120 seconds left this is 25. A level without a set time counts as 0, which avoids
  // dividing by zero. A level with a set time but no running timer keeps its full LevelTime and
  // counts as 100.
  TimePerct =
      total == 0 ? 0.0f : 100.0f * static_cast<float>(LevelTime) / static_cast<float>(total);
  // Cut down to a whole number, so conditions with whole bounds leave no gaps: 12.9 counts as 12
  // and falls in 0 to 12, not between that and 13 to 100.
  const auto percent = static_cast<std::int32_t>(TimePerct);
  if (!InRange(index, level->LevelRewards.size())) {
    Platform::LogError("Reward # " + Str(index) + " has not been defined in the inspector !");
    return reward;
  }
  // The last matching condition wins; none keeps the previous amount.
  for (const RewardInfo& condition : level->LevelRewards[index].RewardConditions) {
    // Both bounds are included. With conditions 0 to 50 and 50 to 100, exactly 50 matches both and
    // the later one sets the amount.
    if (condition.MinMaxTime.x <= static_cast<float>(percent) &&
        static_cast<float>(percent) <= condition.MinMaxTime.y) {
      reward = condition.RewardAmount;
    }
  }
  return reward;
}

// Works out each reward in order, shows it and adds it to the balance. The order counts, since
// CalculateRewardAmount may carry an amount over. Calling this twice pays twice, so the callers
// guard it with LevelWinCounter.
void Brisk_GameController::GiveRewards() {
  const bool levelMode = GameManager::Instance().CurrentGameMode == GameMode::LevelMode;
  const LevelData* level = levelMode ? CurrentLevelData() : &SurvivalLevel;
  if (!level) return;
  if (level->LevelRewards.empty()) {
    Platform::LogError(levelMode ? "No rewards have been defined in the inspector for Level: " +
                                       Str(currentLevel) + " !"
                                 : "No rewards have been defined in the inspector for Survival "
                                   "Level !");
    return;
  }
  for (std::size_t j = 0; j < level->LevelRewards.size(); ++j) {
    const RewardData& entry = level->LevelRewards[j];
    Rewardamount = CalculateRewardAmount(static_cast<std::int32_t>(j));
    // A reward without a text widget is still paid; the warning concerns the display alone.
    if (j < Interface.RewardsText.size() && TextOf(Interface.RewardsText[j])) {
      SetText(Interface.RewardsText[j], Str(Rewardamount));
    } else {
      Platform::LogWarning("Rewards text for reward # " + Str(static_cast<std::int64_t>(j)) +
                           " has not been assigned in the inspector !");
    }
    SaveRewards(entry.RewardType, Rewardamount);
    Platform::LogInfo("Reward # " + Str(static_cast<std::int64_t>(j)) + "-> " + Str(Rewardamount) +
                      " " + Platform::EnumName(entry.RewardType));
  }
}

void Brisk_GameController::SaveRewards(CurrencyTypes RewardType, std::int32_t rewardAmount) {
  // In memory only: UpdateLevel writes the file right after.
  // Saturates: a balance near the limit (it comes from the save file) plus a reward must
  // neither overflow nor wrap to a debt.
  if (RewardType == CurrencyTypes::Coins && SaveData::Instance) {
    // The sum is made in 64 bits and then clamped: 2147483600 coins plus 100 end at 2147483647.
    // Currencies other than Coins are not stored here.
    std::int32_t& coins = SaveData::Instance->Coins;
    coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{coins} + rewardAmount, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
  }
}

// ---- Pause, briefing and settings ----

void Brisk_GameController::ButtonPressedSFX() {
  if (Brisk_SFXController* sound = Sound()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

// Pauses play, music and time behind the pause screen. ResumeGame undoes each of these, so a
// change to one needs its match in the other.
void Brisk_GameController::PauseGame() {
  ButtonPressedSFX();
  AdsManager::ShowMRECBanner();
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
  SetActive(Interface.PauseScreen, true);
  if (Brisk_SFXController* sound = Sound()) sound->PauseMusicLoop();
  SetTimeScale(BriskSettings::GetPauseTimeScale());
  AdsManager::ShowAds(PlacementNames::PauseScreen);
}

// The counterpart of PauseGame: puts back the default time scale, the music and the game state,
// and closes the pause screen.
void Brisk_GameController::ResumeGame() {
  SetTimeScale(BriskSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  AdsManager::HideMRECBanner();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
  if (Brisk_SFXController* sound = Sound()) sound->ResumMusicLoop();
  SetActive(Interface.PauseScreen, false);
  AdsManager::HideMRECBanner();
}

// Closes the briefing opened by ShowBriefing and lets time run again. The music needs no resuming,
// as the briefing did not pause it.
void Brisk_GameController::HideLevelBrief() {
  SetTimeScale(BriskSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
  SetActive(Interface.LevelBrief, false);
}

// Opens the shared settings panel over the game. If the panel is missing or disabled, it returns
// before pausing anything, since no closing event would come to resume the game.
void Brisk_GameController::OpenSettings() {
  Brisk_GameSettings* settings = Brisk_GameSettings::Instance.Get();
  if (!settings || !settings->isActiveAndEnabled()) {
    SharedUtils::Log(
        "Brisk_GameSettings is not present in the scene or it is disabled: "
        "OpenSettings()",
        SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    return;
  }
  if (Brisk_SFXController* sound = Sound()) sound->PauseMusicLoop();
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
  // One listener, gone with this controller: the panel outlives the scene.
  settingsClosed_ = Brisk_GameSettings::OnGameSettingsClosed.Subscribe([this] { CloseSettings(); });
  settings->OpenSettings(true);
}

// Runs when the settings panel reports that it was closed, and takes back the music pause and the
// paused state set by OpenSettings. The time scale is not touched by either method.
void Brisk_GameController::CloseSettings() {
  if (Brisk_SFXController* sound = Sound()) sound->ResumMusicLoop();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// ---- Scene changes ----

bool Brisk_GameController::BeginSceneChange() {
  if (StartLoadNextScene) return false;  // a double press loads once
  // Ends the closing sequence before the time scale is restored; a sequence still running could
  // otherwise set the pause scale again or show an ad during the load.
  StopAllCoroutines();
  SetTimeScale(BriskSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  StartLoadNextScene = true;
  return true;
}

// Clears what belongs to a single attempt, so the next one can pay rewards, offer a revival and
// toggle the arrows again.
void Brisk_GameController::ResetAttempt() {
  ischecked = false;
  AdsManager::HideMRECBanner();
  LevelWinCounter = 0;
  GameManager::Instance().isrevival = false;
}

// Restarts the level. With the loading screen enabled the change goes through GoToScene; otherwise
// the active scene is reloaded by name, with a fade if a fader exists.
void Brisk_GameController::LoadCurrentLevel() {
  if (BeginSceneChange()) {
    if (EnableLoadingScreen) {
      GoToScene(CurrentScene, true);
    } else {
      // The gameplay scene again, by the name it was loaded under.
      const std::string sceneName = Platform::SceneManager::GetActiveScene().name();
      if (FadeSystem* fader = FadeSystem::Instance.Get()) {
        fader->LoadScene(sceneName);
      } else {
        Platform::SceneManager::LoadScene(sceneName);
      }
    }
  }
  if (LevelSceneHooks* scene = LevelSceneHooks::Current()) scene->ResetTargetChanges();
  ResetAttempt();
}

// Leaves for whatever follows in the current mode: the next level, another sandbox day, or the
// previous scene after survival or the last playable level.
void Brisk_GameController::LoadNextLevel() {
  GameManager& game = GameManager::Instance();
  if (BeginSceneChange()) {
    // Marks the next scene as reached through the game's flow. InitializeLevel then takes the
    // level from GameManager instead of StartLevel, and InitializeController does not overwrite
    // the mode with ModeType.
    game.SessionStartScene = Scenes::LoadingScreen;
    bool hasTarget = true;
    Scenes target = NextScene;
    switch (game.CurrentGameMode) {
      case GameMode::SandboxMode:
        target = NextScene;
        break;
      case GameMode::SurvivalMode:
        target = PreviousScene;
        break;
      case GameMode::LevelMode:
        // After the last playable level the game goes back instead of on.
        if (currentLevel == PlayableLevels) {
          target = PreviousScene;
        } else {
          // This selects the level to play next, whereas UpdateLevel has stored the unlocked one.
          // It sits behind BeginSceneChange, so a double press cannot skip a level.
          game.CurrentLevel += 1;
          target = NextScene;
        }
        break;
      default:
        hasTarget = false;
        break;
    }
    if (hasTarget) GoToScene(target, EnableLoadingScreen);
  }
  if (LevelSceneHooks* scene = LevelSceneHooks::Current()) scene->ResetIronPlayer();
  if (SaveData::Instance) Brisk_SaveSystem::SaveProgress();
  if (LevelSceneHooks* scene = LevelSceneHooks::Current()) scene->ResetCarSelections();
  ResetAttempt();
}

// Goes back to the previous scene without changing the level number or saving.
void Brisk_GameController::LoadPreviousLevel() {
  if (BeginSceneChange()) {
    GoToScene(PreviousScene, EnableLoadingScreen);
  }
  ResetAttempt();
}

// ---- Progress ----

void Brisk_GameController::IncreaseTime() {
  LevelTime += 30;
}

// Passes the report to GameManager, which holds the objective count that CheckLevelStatus works
// from.
void Brisk_GameController::UpdateObjective() {
  GameManager::Instance().ObjectiveComplete();
}

// Moves on to another sandbox task; in the other modes the call does nothing.
void Brisk_GameController::TaskComplete() {
  if (GameManager::Instance().CurrentGameMode == GameMode::SandboxMode) ActivateSandboxTask();
}

void Brisk_GameController::DayComplete() {
  // The sandbox day is over: it ends like a won level.
  EndLevel(SoundType::LevelComplete);
}

// ---- Players ----

void Brisk_GameController::SwitchPlayer(std::int32_t PlayerIndex, bool DisableCurrentPlayer) {
  if (!InRange(std::int64_t{PlayerIndex} - 1, Players.size())) {
    Platform::LogError("Player at index-> " + Str(PlayerIndex) + " does not exist !");
    return;
  }
  if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetActive(false);
  // SwitchControls works from currentPlayer and not from PlayerIndex. SpawnPlayers passes
  // currentPlayer, so there both mean the same player; another caller has to keep them in step.
  SwitchControls();
  ActivatePlayer(PlayerIndex);
}

// Switches all controls off first, so that one player at most has them afterwards. With an invalid
// currentPlayer, nobody does.
void Brisk_GameController::SwitchControls() {
  for (const PlayerAttributesGameplay& player : Players) SetControls(player, false);
  if (!InRange(std::int64_t{currentPlayer} - 1, Players.size())) return;
  const PlayerAttributesGameplay& current = Players[currentPlayer - 1];
  SetActive(current.PlayerObject, true);
  SetControls(current, true);
}

// Records the player as MainPlayer, which a later SwitchPlayer switches off, and activates it.
// Controls are not changed here.
void Brisk_GameController::ActivatePlayer(std::int32_t PlayerIndex) {
  if (!InRange(std::int64_t{PlayerIndex} - 1, Players.size())) {
    Platform::LogError("Player at index-> " + Str(PlayerIndex) + " does not exist !");
    return;
  }
  MainPlayer = Players[PlayerIndex - 1].PlayerObject;
  SetActive(MainPlayer, true);
}

void Brisk_GameController::DeactivatePlayer(std::int32_t /*PlayerIndex*/, bool isActive) {
  if (isActive) SetActive(MainPlayer, false);
}

// Takes over position and rotation, so a player or item also faces the way its spawn point does.
// If either one is missing, the object stays where it stands.
void Brisk_GameController::SetObjectPosition(const Platform::Ref<Platform::GameObject>& Object,
                                             const Platform::Ref<Platform::Transform>& Position) {
  if (!Object || !Position) return;
  Object->transform().SetPosition(Position->position());
  Object->transform().SetRotation(Position->rotation());
}

// True in each mode but LevelMode, so the sandbox counts here as well.
bool Brisk_GameController::IsSurvivalMode() const {
  return GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
}

// Flips each arrow of the level once per attempt: those shown are hidden and those hidden are
// shown. Later calls do nothing until ResetAttempt clears ischecked, as a second flip would undo
// the first.
void Brisk_GameController::BriskLevelArraowActive() {
  LevelData* level = CurrentLevelData();
  if (!level || level->ArrowGameObject.empty()) return;
  if (!ischecked) {
    for (const ObjectRef& arrow : level->ArrowGameObject) {
      if (arrow) arrow->SetActive(!arrow->activeSelf());
    }
  }
  ischecked = true;
}

}  // namespace MirelGames::Briskwork::Controllers
