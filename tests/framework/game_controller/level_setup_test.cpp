// Setting a level up: which level and player, what the scene shows at start, the countdown
// display, and the messages for design data that does not fit.

#include <string>

#include "../audio/sound_test_support.h"
#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "level_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/ui/frame_rate_counter.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_GameController;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;

using LevelSetupTest = LevelTest;

// Level 2 is the middle one of three, so an unchosen level lies on either side of it. The old game
// state and the audio pause are set on purpose, to show that the start clears them.
TEST_F(LevelSetupTest, StartsTheChosenLevelWithEverythingElseCleared) {
  game().CurrentLevel = 2;
  game().CurrentGameState = GameState::GameLoose;  // left over from the last attempt
  Platform::AudioListener::SetPause(true);
  // 120000 / 1001 is about 119.88, a rate at which truncating gives 119 and rounding would give
  // 120.
  engine().display().refreshRateNumerator = 120000;
  engine().display().refreshRateDenominator = 1001;
  Brisk_GameController& c = BuildScene();

  EXPECT_EQ(c.currentLevel, 2);
  EXPECT_EQ(c.StartLevel, 2);
  EXPECT_EQ(c.currentPlayer, 1);
  EXPECT_EQ(game().CurrentGameState, GameState::None);
  EXPECT_EQ(game().ObjectiveCounter, 1);
  EXPECT_EQ(c.PlayableLevels, settings().PlayableLevels);
  EXPECT_EQ(game().GC.Get(), &c);
  EXPECT_EQ(engine().time().targetFrameRate, 119);  // the display's rate, truncated
  EXPECT_FALSE(Platform::AudioListener::pause()) << "a pause left over from the last attempt";
  for (GameObject* panel : {pauseScreen, levelBrief, levelFailed, levelComplete, gameComplete,
                            rewardsPanel, gameTimer, reasonPanel, objectivePanel}) {
    EXPECT_FALSE(panel->activeSelf()) << panel->name;
  }
  // Only the chosen level stays; every level's spawn markers go.
  EXPECT_TRUE(levelRoots[1]->activeSelf());
  // None means that the object was destroyed, which is more than being inactive.
  EXPECT_TRUE(levelRoots[0].IsNone());
  EXPECT_TRUE(levelRoots[2].IsNone());
  for (const ObjectRef& markers : spawnMarkers) EXPECT_TRUE(markers.IsNone());
  // Unlike the unchosen levels, the survival root is only switched off and still exists, so its
  // handle may be followed here.
  EXPECT_FALSE(survivalRoot->activeSelf());
  // The first objective is running.
  EXPECT_EQ(c.TotalObjectives, kObjectivesPerLevel);
  EXPECT_EQ(game().Objectives, kObjectivesPerLevel);
  EXPECT_EQ(c.ObjectiveMarkerCount, 1);
  EXPECT_TRUE(objectiveMarkers[1][0]->activeSelf());
  EXPECT_FALSE(objectiveMarkers[1][1]->activeSelf());
}

TEST_F(LevelSetupTest, PlacesThePrimaryPlayerAndGivesItTheControls) {
  BuildScene();
  // The numbers are written out because the start destroys the spawn markers, so the spawn point
  // can no longer be asked for its position.
  EXPECT_EQ(players[0]->transform().position(), glm::vec3(10.0f, 0.0f, 2.0f));
  EXPECT_EQ(controller->MainPlayer.Get(), players[0]);
  EXPECT_TRUE(players[0]->activeSelf());
  // A set of controls is switched through all three properties together: whether it is seen,
  // whether it reacts and whether it catches touches. The other player's set must have all three
  // off.
  EXPECT_EQ(controls[0]->alpha, 1.0f);
  EXPECT_TRUE(controls[0]->interactable);
  EXPECT_TRUE(controls[0]->blocksRaycasts);
  EXPECT_EQ(controls[1]->alpha, 0.0f);
  EXPECT_FALSE(controls[1]->interactable);
  EXPECT_FALSE(controls[1]->blocksRaycasts);
}

// A start in the gameplay scene itself means that nothing was chosen before, so the controller's
// own StartLevel 3 counts. Coming from a menu, the level stored in game(), 2, is used and
// StartLevel is ignored.
TEST_F(LevelSetupTest, TheStartingPlayerDependsOnTheSceneThatLedHere) {
  struct Case {
    Scenes from;
    int expectedLevel;
    int expectedPlayer;
  };
  // The selection screen's player wins; otherwise the level's own primary player (index 1).
  for (const Case& c : {Case{Scenes::PlayerSelection, 2, 2}, Case{Scenes::MainMenu, 2, 2},
                        Case{Scenes::GamePlay, 3, 2}}) {
    SCOPED_TRACE(Platform::EnumName(c.from));
    game().SessionStartScene = c.from;
    // Set again in each pass, because a build writes the level it settled on back into game().
    game().CurrentLevel = 2;
    game().CurrentPlayer = 2;
    // This local reference hides the fixture's pointer of the same name; both lead to the same
    // controller.
    Brisk_GameController& controller = BuildScene([](Brisk_GameController& gc) {
      gc.StartLevel = 3;
      gc.ModeType = GameMode::LevelMode;
      // Index 1 is the second player, which the controller reports as player 2.
      for (auto& level : gc.Levels) level.PrimaryPlayer.PlayerIndex = 1;
    });
    EXPECT_EQ(controller.currentLevel, c.expectedLevel);
    EXPECT_EQ(controller.currentPlayer, c.expectedPlayer);
    EXPECT_EQ(game().CurrentLevel, c.expectedLevel);
    EXPECT_EQ(controller.StartPlayer, c.expectedPlayer);
  }
}

// The fixture's constructor has already put LevelMode into game(), so finding SurvivalMode
// afterwards proves that the controller's ModeType replaced it.
TEST_F(LevelSetupTest, ADirectlyStartedSceneTakesItsOwnMode) {
  game().SessionStartScene = Scenes::GamePlay;
  BuildScene([](Brisk_GameController& c) { c.ModeType = GameMode::SurvivalMode; });
  EXPECT_EQ(game().CurrentGameMode, GameMode::SurvivalMode);
  EXPECT_TRUE(survivalRoot->activeSelf());
  // No numbered level is needed in survival, so all three roots are destroyed, not just hidden.
  for (const ObjectRef& root : levelRoots) EXPECT_TRUE(root.IsNone());
}

TEST_F(LevelSetupTest, CountdownShowsMinutesAndSecondsAndTurnsRedInTheLastFifteen) {
  // Starting at 17 leaves room for one white reading: the frame inside BuildScene takes it to 16,
  // and the next tick reaches 15, where the red begins. Fifteen itself already counts as red.
  Brisk_GameController& c = BuildScene([](Brisk_GameController& gc) {
    gc.Levels[0].EnableTimer = true;
    gc.Levels[0].Minutes = 0;
    gc.Levels[0].Seconds = 17;
  });
  EXPECT_TRUE(gameTimer->activeSelf());
  // Comes from the fixture's RevivalSeconds, which this test leaves alone, and is separate from
  // the 17 seconds of the level.
  EXPECT_EQ(c.revivalSecondtime, 20);
  // The first tick comes with the first frame.
  EXPECT_EQ(c.LevelTime, 16);
  EXPECT_EQ(timerText->text, "00:16");
  EXPECT_EQ(timerText->color, glm::vec4(1.0f));
  RunCountdownTo(15);
  EXPECT_EQ(c.currentTime, "00:15");
  EXPECT_EQ(timerText->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(LevelSetupTest, ALevelWithoutTimerRunsNoCountdown) {
  Brisk_GameController& c = BuildScene();
  // Long enough for several ticks, so a countdown running by mistake would have taken LevelTime
  // below 120.
  Simulate(3.0);
  EXPECT_FALSE(gameTimer->activeSelf());
  EXPECT_EQ(c.LevelTime, 120);  // kept whole: rewards then pay at 100 percent
  // Asks for the scheduled call of that name, not for the interface object that is also called
  // "GameTimer".
  EXPECT_FALSE(c.IsInvoking("GameTimer"));
}

TEST_F(LevelSetupTest, TheBriefingPausesUntilItIsClosed) {
  // The callback only turns the briefing on; its text is the one Configure gave to the first
  // level.
  BuildScene([](Brisk_GameController& c) { c.EnableBriefing = true; });
  EXPECT_TRUE(levelBrief->activeSelf());
  EXPECT_EQ(briefingText->text, "Brief of level 1");
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);

  controller->HideLevelBrief();
  EXPECT_FALSE(levelBrief->activeSelf());
  EXPECT_DOUBLE_EQ(TimeScale(), settings().DefaultTimeScale);
  // Closing the briefing leaves GameResumed behind, not the None of a level that started without
  // one.
  EXPECT_EQ(game().CurrentGameState, GameState::GameResumed);

  // The next objective brings no briefing.
  game().ObjectiveComplete();
  EXPECT_FALSE(levelBrief->activeSelf());
}

// The fixture has three levels, so 7 lies beyond the end. The message may come more than once,
// hence the check for at least one.
TEST_F(LevelSetupTest, ALevelNumberOutsideTheLevelsIsReportedAndSkipped) {
  game().CurrentLevel = 7;
  Brisk_GameController& c = BuildScene();
  EXPECT_GE(Count("[Error] Level->7 has not been defined in the inspector !"), 1);
  EXPECT_EQ(c.TotalObjectives, 0);
  // Progress reports in such a scene change nothing and do not crash.
  game().ObjectiveComplete();
  game().GameLoose(0);
  // Waits past the GameLooseDelay of 1, since a failure screen that comes with a delay would not
  // be visible straight away.
  Simulate(3.0);
  EXPECT_FALSE(levelFailed->activeSelf());
}

// Every case spoils one thing in otherwise complete data, so the expected line can be traced to
// that change. The texts are compared literally, including their spelling, and have to change
// together with the controller's messages.
TEST_F(LevelSetupTest, MissingDesignDataIsReported) {
  struct Case {
    const char* name;
    std::function<void(Brisk_GameController&)> configure;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"no levels", [](Brisk_GameController& c) { c.Levels.clear(); },
       "[Error] You have not defined any levels in the editor!"},
      {"no players", [](Brisk_GameController& c) { c.Players.clear(); },
       "[Error] No Players have been assigned in the inspector !"},
      {"player beyond the players",
       [](Brisk_GameController& c) { c.Levels[0].PrimaryPlayer.PlayerIndex = 4; },
       "[Error] Player->5 has not been assigned in the inspector !"},
      {"no objectives", [](Brisk_GameController& c) { c.Levels[0].Objectives.clear(); },
       "[Error] No Objectives have been defined in the inspector !"},
      {"empty instruction",
       [](Brisk_GameController& c) { c.Levels[0].Objectives[1].Instruction.clear(); },
       "[Warning] Please write insctruction for Level->1 Objective->2 in the inspector !"},
      {"rewards without entries", [](Brisk_GameController& c) { c.Levels[0].EnableRewards = true; },
       "[Error] No Rewards have been defined in the inspector !"},
      {"secondaries enabled, none listed",
       [](Brisk_GameController& c) { c.Levels[0].EnableSecondaryPlayers = true; },
       "[Warning] You have not specified any secondary players for Level->1"},
      {"secondary is the primary",
       [](Brisk_GameController& c) {
         c.Levels[0].EnableSecondaryPlayers = true;
         // The entry keeps its default PlayerIndex, which the expected message shows to be 0, the
         // same as the level's primary player.
         c.Levels[0].SecondaryPlayers.push_back({});
       },
       "[Error] Secondary player at Index->0 already specified as primary !"},
      {"secondary beyond the players",
       [](Brisk_GameController& c) {
         c.Levels[0].EnableSecondaryPlayers = true;
         // With two players the valid indices are 0 and 1, so 2 is the first one outside. This
         // message prints the index as it is, whereas the one for a primary player adds one: index
         // 4 is reported as Player->5.
         c.Levels[0].SecondaryPlayers.emplace_back().PlayerIndex = 2;
       },
       "[Error] Player at Index->2 has not been assigned in the inspector !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, lines logged by earlier cases would be counted too. The design data needs no
    // reset, because each build makes a new controller.
    log_.Clear();
    BuildScene(c.configure);
    EXPECT_EQ(Count(c.line), 1);
  }
}

// The sandbox spawn is borrowed because its position, z = 7, differs from every level's spawn
// point. It can be used in the callback because the objects are made before the callback runs.
TEST_F(LevelSetupTest, ASecondaryPlayerGoesToItsSpawnPoint) {
  BuildScene([this](Brisk_GameController& c) {
    c.Levels[0].EnableSecondaryPlayers = true;
    auto& spawn = c.Levels[0].SecondaryPlayers.emplace_back();
    spawn.PlayerIndex = 1;
    spawn.SpawnPoint = &sandboxSpawn->transform();
  });
  EXPECT_EQ(players[1]->transform().position(), glm::vec3(0.0f, 0.0f, 7.0f));
}

TEST_F(LevelSetupTest, TheArrowsAreInvertedOncePerAttempt) {
  GameObject* shown = nullptr;
  GameObject* hidden = nullptr;
  // The arrows are made inside the callback, when the new scene is already the active one. The
  // captured locals are filled before BuildScene returns, so they can be used right after it.
  BuildScene([&](Brisk_GameController& c) {
    shown = &engine().CreateObject("ArrowShown");
    hidden = &engine().CreateObject("ArrowHidden");
    hidden->SetActive(false);
    // One arrow starts visible and one hidden, so the test sees the inversion work in both
    // directions.
    c.Levels[0].ArrowGameObject = {shown, hidden};
  });
  controller->BriskLevelArraowActive();
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(controller->ischecked);
  // A second inversion would bring back the starting state. That both arrows stay as they are
  // shows that the call does nothing once ischecked is set.
  controller->BriskLevelArraowActive();
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
}

// SwitchPlayer counts from 1, so with two players 0 and 3 are the nearest wrong values on either
// side. A rejected index must leave MainPlayer as it was.
TEST_F(LevelSetupTest, SwitchingPlayersChecksTheIndex) {
  Brisk_GameController& c = BuildScene();
  c.SwitchPlayer(3, true);
  EXPECT_EQ(Count("[Error] Player at index-> 3 does not exist !"), 1);
  c.SwitchPlayer(0, true);
  EXPECT_EQ(Count("[Error] Player at index-> 0 does not exist !"), 1);
  EXPECT_EQ(c.MainPlayer.Get(), players[0]);

  // The object asked for becomes the main player; the controls (and the object) of the player
  // in control, currentPlayer, stay on: switching does not change currentPlayer.
  game().SwitchPlayer(2, true);
  EXPECT_EQ(c.MainPlayer.Get(), players[1]);
  EXPECT_TRUE(players[1]->activeSelf());
  EXPECT_TRUE(players[0]->activeSelf());
  EXPECT_EQ(c.currentPlayer, 1);
  EXPECT_EQ(controls[0]->alpha, 1.0f);
  EXPECT_EQ(controls[1]->alpha, 0.0f);
}

TEST_F(LevelSetupTest, PauseAndResume) {
  Brisk_GameController& c = BuildScene();
  c.PauseGame();
  EXPECT_TRUE(pauseScreen->activeSelf());
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);
  // Pausing also looks up a placement for the pause screen. Having none is logged as information
  // only, and the pause takes place all the same.
  EXPECT_EQ(Count("[Info] Briskwork: Placement not defined for PauseScreen in BriskSettings !"), 1);
  c.ResumeGame();
  EXPECT_FALSE(pauseScreen->activeSelf());
  EXPECT_EQ(game().CurrentGameState, GameState::GameResumed);
  EXPECT_DOUBLE_EQ(TimeScale(), settings().DefaultTimeScale);
}

TEST_F(LevelSetupTest, OpeningTheSettingsWithoutPanelIsAnError) {
  BuildScene();
  controller->OpenSettings();
  EXPECT_EQ(Count("[Error] Briskwork: Brisk_GameSettings is not present in the scene or it is "
                  "disabled: OpenSettings()"),
            1);
  // The failed call must not leave the level paused, since there is no panel whose closing could
  // resume it.
  EXPECT_EQ(game().CurrentGameState, GameState::None);
}

TEST_F(LevelSetupTest, TheSettingsPanelPausesTheLevelAndItsClosingResumesIt) {
  // The driver and the sound file come first, because the music is expected to be playing as soon
  // as BuildScene returns.
  UseDummyAudioDriver();
  WriteLevelWav(engine().assetsFolder(), "Audio/Game", 1.0, 0.5f);
  // The sound and settings objects are made before BuildScene and so do not belong to the scene it
  // creates.
  auto& sound = engine().CreateObject("Sound").AddComponent<Controllers::Brisk_SFXController>();
  sound.GamePlayMusic = "Audio/Game";
  GameObject& panelObject = engine().CreateObject("SettingsPanel");
  auto& panel = engine().CreateObject("Settings").AddComponent<Controllers::Brisk_GameSettings>();
  panel.SettingsPanel = &panelObject;
  Brisk_GameController& c = BuildScene();
  EXPECT_TRUE(sound.BGAudioSource->isPlaying());  // the gameplay loop started with the scene

  c.OpenSettings();
  c.OpenSettings();  // one listener however often it opens
  EXPECT_TRUE(panelObject.activeSelf());
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);
  EXPECT_TRUE(sound.BGAudioSource->isPaused());
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);
  // Two calls of OpenSettings must leave one listener; with two, a single closing would resume the
  // level twice.
  EXPECT_EQ(Controllers::Brisk_GameSettings::OnGameSettingsClosed.Count(), 1u);

  // The test does not call the controller here: the level resumes because the panel reports its
  // closing to the listener.
  panel.CloseSettings();
  EXPECT_EQ(game().CurrentGameState, GameState::GameResumed);
  EXPECT_FALSE(sound.BGAudioSource->isPaused());
  EXPECT_DOUBLE_EQ(TimeScale(), settings().DefaultTimeScale);

  // The listener goes with the scene: the panel outlives it.
  engine().Destroy(*controllerObject);
  // The event is static and outlives the controller, so a listener left behind would be called for
  // a destroyed object.
  EXPECT_EQ(Controllers::Brisk_GameSettings::OnGameSettingsClosed.Count(), 0u);
}

TEST_F(LevelSetupTest, IncreaseTimeAddsThirtySeconds) {
  Brisk_GameController& c = BuildScene();
  c.IncreaseTime();
  // The level has no running timer, so the frame in BuildScene takes nothing off: 120 + 30 = 150.
  EXPECT_EQ(c.LevelTime, 150);
}

// The vectors are compared element by element, so the order matters as well as the names. A field
// added to the controller has to be added here at the same position.
TEST_F(LevelSetupTest, TheReflectTableListsEveryFieldInDeclarationOrder) {
  // Scene files name the fields; a missing or moved one would silently lose designer data.
  const std::vector<std::string> expected = {"InstructionManager",
                                             "PreviousScene",
                                             "NextScene",
                                             "EnableLoadingScreen",
                                             "ModeType",
                                             "StartLevel",
                                             "currentLevel",
                                             "currentSandboxLevel",
                                             "DebugStartPlayer",
                                             "StartPlayer",
                                             "LevelTime",
                                             "TotalObjectives",
                                             "CompletedObjectives",
                                             "RemainingObjectives",
                                             "Interface",
                                             "DeactivateOnStart",
                                             "Players",
                                             "EnableBriefing",
                                             "Levels",
                                             "EnableSurvivalBriefing",
                                             "SurvivalLevel",
                                             "EnableSandboxBriefing",
                                             "SandboxLevel",
                                             "EnableReason",
                                             "Reasons",
                                             "GameWinDelay",
                                             "GameLooseDelay",
                                             "RateCounter",
                                             "LevelWinCounter",
                                             "PlayableLevels",
                                             "currentPlayer",
                                             "minutes",
                                             "revivalminutetime",
                                             "revivalSecondtime",
                                             "seconds",
                                             "currentTime",
                                             "Rewardamount",
                                             "ObjectiveMarkerCount",
                                             "MainPlayer",
                                             "CurrentScene",
                                             "StartLoadNextScene",
                                             "reward",
                                             "TimePerct",
                                             "ischecked"};
  std::vector<std::string> names;
  // The table belongs to the type and not to an instance, so no scene is built.
  for (const auto& field : Brisk_GameController::StaticType().fields) names.push_back(field.name);
  EXPECT_EQ(names, expected);
}

// The frame-rate overlay shows in test builds and is switched off in production ones.
TEST_F(LevelSetupTest, TheFrameRateCounterShowsOnlyOutsideProduction) {
  for (const Settings::Stage stage : {Settings::Stage::TESTING, Settings::Stage::PRODUCTION}) {
    settings().ProjectStage = stage;
    Platform::GameObject& overlay = engine().CreateObject("FrameRate");
    engine().DontDestroyOnLoad(overlay);  // a second BuildScene unloads the first scene
    overlay.AddComponent<Platform::Text>();
    auto& counter = overlay.AddComponent<Platform::FrameRateCounter>();
    // Neither stage is expected to end with Minimal, so both results prove that the controller
    // changed the setting.
    counter.display = Platform::FrameRateDisplay::Minimal;
    BuildScene();
    Step(2);
    const bool production = stage == Settings::Stage::PRODUCTION;
    EXPECT_EQ(counter.display,
              production ? Platform::FrameRateDisplay::Off : Platform::FrameRateDisplay::Normal);
    // Production switches off the counter and its text widget as well, not just the display mode.
    EXPECT_EQ(counter.enabled(), !production);
    EXPECT_EQ(overlay.GetComponent<Platform::Text>()->enabled(), !production);
    // The overlay survives scene loads, so it has to be removed by hand before the next pass makes
    // another one.
    engine().Destroy(overlay);
  }
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
