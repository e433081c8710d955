// Winning and losing a level: the objective chain, rewards, the end-of-level screens and the
// save, repeated end reports, and the three scene changes.

#include <string>

#include "framework/game_controller/level_scene_hooks.h"
#include "framework/save_system/brisk_save_system.h"
#include "level_fixture.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Testing {

// Stands in for the mission scene's manager: counts what the level controller asks of it.
class RecordingLevelScene : public Platform::Component, public Controllers::LevelSceneHooks {
  COMPONENT(RecordingLevelScene, Platform::Component)

 public:
  int revivals = 0;
  int targetResets = 0;
  int ironResets = 0;
  int carResets = 0;

  void RevivalSection() override { ++revivals; }
  void ResetTargetChanges() override { ++targetResets; }
  void ResetIronPlayer() override { ++ironResets; }
  void ResetCarSelections() override { ++carResets; }

 protected:
  // Registration happens when the component wakes, so the level controller finds these hooks
  // without a reference to the object.
  void Awake() override { LevelSceneHooks::Register(*this); }
};

// There is nothing to describe: tests add the component in code and read its counters directly.
void RecordingLevelScene::Reflect(Platform::TypeBuilder<RecordingLevelScene>&) {}

namespace {

using Controllers::Brisk_GameController;
using Controllers::RewardData;
using Controllers::RewardInfo;
using Generic::CurrencyTypes;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;

// Each condition is a range of remaining time in percent, both ends included, followed by the
// amount it pays. The gem test takes the result and changes its type.
RewardData Coins(std::vector<RewardInfo> conditions) {
  RewardData data;
  data.RewardType = CurrencyTypes::Coins;
  data.RewardConditions = std::move(conditions);
  return data;
}

class LevelEndTest : public LevelTest {
 protected:
  // A timed two-minute first level paying 50 coins for 0..30 percent left, 100 for 31..100.
  Brisk_GameController& BuildTimedRewardLevel() {
    return BuildScene([](Brisk_GameController& c) {
      Controllers::LevelData& level = c.Levels[0];
      level.EnableTimer = true;
      level.EnableRewards = true;
      level.LevelRewards = {Coins({{{0.0f, 30.0f}, 50}, {{31.0f, 100.0f}, 100}})};
    });
  }
  RecordingLevelScene& AddLevelScene() {
    GameObject& object = engine().CreateObject("LevelScene");
    return object.AddComponent<RecordingLevelScene>();
  }
};

TEST_F(LevelEndTest, WinningWithAQuarterOfTheTimeLeftPaysTheLowRewardBeforeTheSave) {
  Brisk_GameController& c = BuildTimedRewardLevel();
  // 30 of 120 seconds are 25 percent, which falls into the range 0..30 and so pays 50.
  RunCountdownTo(30);
  ASSERT_EQ(c.LevelTime, 30);
  CompleteAllObjectives();

  EXPECT_FLOAT_EQ(c.TimePerct, 25.0f);
  EXPECT_EQ(rewardTexts[0]->text, "50");
  EXPECT_EQ(save().Coins, 50);
  // The win also unlocks the next level, and this happens in the same step as the payment, with no
  // delay run in between.
  EXPECT_EQ(save().Level, 2);
  EXPECT_EQ(c.LevelWinCounter, 1);
  EXPECT_EQ(Count("[Info] Reward # 0-> 50 Coins"), 1);
  // The file written at the win already holds the coins.
  Controllers::SaveData::Instance.reset();
  // Loading into a new record proves the order: had the save been written before the payment, the
  // coins would be 0 here.
  Controllers::Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(save().Coins, 50);
  EXPECT_EQ(save().Level, 2);
}

// The sequence has three waits, and each check sits just after one of them: the level-complete
// panel, then the rewards, then the pause. The negative checks in between make sure that no stage
// comes early.
TEST_F(LevelEndTest, TheEndSequenceShowsThePanelsAfterItsDelays) {
  Brisk_GameController& c = BuildTimedRewardLevel();
  CompleteAllObjectives();
  // The countdown stops at once.
  EXPECT_FALSE(c.IsInvoking("GameTimer"));
  EXPECT_FALSE(levelComplete->activeSelf());
  Simulate(1.1);  // GameWinDelay
  EXPECT_TRUE(levelComplete->activeSelf());
  EXPECT_FALSE(rewardsPanel->activeSelf());
  Simulate(1.1);
  EXPECT_TRUE(rewardsPanel->activeSelf());
  // The fresh settings define no placements, so this line is the trace that an advertisement was
  // requested when the rewards appeared.
  EXPECT_EQ(Count("[Info] Briskwork: Placement not defined for LevelComplete in BriskSettings !"),
            1);
  Simulate(0.6);
  // The time scale is lowered last, after the panels have been shown.
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);
  EXPECT_FALSE(gameComplete->activeSelf());
}

TEST_F(LevelEndTest, TheNextLevelButtonFollowsThePlayableLevels) {
  // Each row is a level and a loading-screen choice with the outcome expected from the next-level
  // button.
  struct Case {
    int level;
    bool loadingScreen;
    bool gameCompletes;
    std::string requested;
    int currentLevelAfter;
    // SplashScreen means that the field was left alone: the scene is then requested directly and
    // nothing is handed to a loading screen.
    Scenes nextSceneToLoad;
  };
  const Case cases[] = {
      {1, false, false, "GamePlay", 2, Scenes::SplashScreen},
      {1, true, false, "LoadingScreen", 2, Scenes::GamePlay},
      // The last playable level completes the game and goes back instead of on.
      {3, false, true, "LevelSelection", 3, Scenes::SplashScreen},
      {3, true, true, "LoadingScreen", 3, Scenes::LevelSelection},
  };
  settings().PlayableLevels = 3;
  for (const Case& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level) + (k.loadingScreen ? " via loading" : ""));
    // The log must be empty for each case, since the number of load requests is counted from it.
    log_.Clear();
    game().SessionStartScene = Scenes::LevelSelection;
    game().CurrentLevel = k.level;
    // A starting value that no case would choose as its target, so an untouched field can be told
    // from a written one.
    game().NextSceneToLoad = Scenes::SplashScreen;
    Brisk_GameController& c =
        BuildScene([&](Brisk_GameController& gc) { gc.EnableLoadingScreen = k.loadingScreen; });
    CompleteAllObjectives();
    // Long enough for the first two waits, by which time one of the two completion panels is
    // showing.
    Simulate(2.2);
    // On the last playable level the game-complete panel takes the place of the level-complete
    // panel; the two do not appear together.
    EXPECT_EQ(gameComplete->activeSelf(), k.gameCompletes);
    EXPECT_EQ(levelComplete->activeSelf(), !k.gameCompletes);

    c.LoadNextLevel();
    EXPECT_EQ(RequestedScene(), k.requested);
    EXPECT_EQ(LoadRequests(k.requested), 1);
    // Level 1 moves on to 2, while level 3 of 3 stays at 3 because there is no further level to
    // play.
    EXPECT_EQ(game().CurrentLevel, k.currentLevelAfter);
    EXPECT_EQ(game().NextSceneToLoad, k.nextSceneToLoad);
    EXPECT_EQ(game().SessionStartScene, Scenes::LoadingScreen);
  }
}

TEST_F(LevelEndTest, ATimeOutOffersTheRevivalOnlyOnce) {
  RecordingLevelScene* scene = nullptr;
  Brisk_GameController& c = BuildScene([&](Brisk_GameController& gc) {
    gc.Levels[0].EnableTimer = true;
    gc.Levels[0].Minutes = 0;
    gc.Levels[0].Seconds = 3;
    // Added while the scene is being built, so the hooks are in place before the countdown can run
    // out.
    scene = &AddLevelScene();
  });
  RunCountdownTo(0);
  EXPECT_EQ(scene->revivals, 1);
  // The offer is not a loss: the state stays None, and the level can go on.
  EXPECT_EQ(game().CurrentGameState, GameState::None);

  // The revival was used: the next time-out loses with reason 0.
  game().isrevival = true;
  // Puts two seconds back on the clock, so that it can run out a second time.
  c.LevelTime = 2;
  RunCountdownTo(0);
  // Still 1: the flag set above sends the time-out to the loss and not to another offer.
  EXPECT_EQ(scene->revivals, 1);
  EXPECT_EQ(game().CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(Count("[Info] GameLose"), 1);
}

TEST_F(LevelEndTest, ATimeOutWithoutALevelSceneManagerLoses) {
  BuildScene([](Brisk_GameController& gc) {
    gc.Levels[0].EnableTimer = true;
    gc.Levels[0].Minutes = 0;
    gc.Levels[0].Seconds = 2;
  });
  // With no hooks registered nobody can offer a revival, so the first time-out already loses the
  // level, with a warning that says why.
  RunCountdownTo(0);
  EXPECT_EQ(game().CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(Count("[Warning] No level scene manager to offer the revival: the level is lost."), 1);
}

TEST_F(LevelEndTest, SurvivingTheTimeCompletesTheSurvivalObjectiveAndShowsTheWin) {
  game().CurrentGameMode = GameMode::SurvivalMode;
  Brisk_GameController& c = BuildScene([](Brisk_GameController& gc) {
    gc.SurvivalLevel.EnableRewards = true;
    gc.SurvivalLevel.LevelRewards = {Coins({{{0.0f, 100.0f}, 70}})};
  });
  EXPECT_TRUE(gameTimer->activeSelf());
  // Surviving is itself the single objective, so the count is 1 without any entry in the list.
  EXPECT_EQ(game().Objectives, 1);
  RunCountdownTo(0, 10.0);
  Step();
  EXPECT_EQ(Count("[Info] Demo2"), 1);
  EXPECT_EQ(game().Objectives, 0);
  // Survival has no objective chain, but its end shows: the level-complete panel.
  Simulate(4.0);
  // The counters are brought level although no chain of objectives was walked through.
  EXPECT_EQ(c.CompletedObjectives, c.TotalObjectives);
  EXPECT_TRUE(levelComplete->activeSelf());
  EXPECT_FALSE(levelFailed->activeSelf());
  EXPECT_EQ(c.LevelTime, 0);  // with nothing left open the countdown stands still
  // The time left is 0 percent, which the range 0..100 includes, so the 70 is paid.
  EXPECT_EQ(save().Coins, 70);
  EXPECT_EQ(save().Level, 1) << "surviving passes no level";
  // A repeated report ends the sequence again but pays once.
  game().ObjectiveComplete();
  Simulate(4.0);
  EXPECT_EQ(save().Coins, 70);
  EXPECT_EQ(Count("[Info] Reward # 0-> 70 Coins"), 1);
}

TEST_F(LevelEndTest, ASurvivalWithAnObjectiveStillOpenGoesOn) {
  game().CurrentGameMode = GameMode::SurvivalMode;
  BuildScene([](Brisk_GameController& gc) {
    gc.EnableSurvivalBriefing = false;
    // Without the timer the level can end only through the two reports below.
    gc.SurvivalLevel.EnableTimer = false;
    gc.SurvivalLevel.Objectives.emplace_back();
  });
  ASSERT_EQ(game().Objectives, 2);
  game().ObjectiveComplete();
  // Four seconds are longer than the whole end sequence, so a panel that is still hidden means no
  // end was started, not that it is merely delayed.
  Simulate(4.0);
  EXPECT_FALSE(levelComplete->activeSelf());
  game().ObjectiveComplete();
  Simulate(4.0);
  EXPECT_TRUE(levelComplete->activeSelf());
}

TEST_F(LevelEndTest, ALossRunsTheCurrentObjectivesCallbacksAndShowsTheReason) {
  GameObject* door = nullptr;
  Brisk_GameController& c = BuildScene([&](Brisk_GameController& gc) {
    door = &engine().CreateObject("Door");
    door->SetActive(false);
    // A call stored as data: the target object, the component and operation by name, and the
    // argument as JSON. Running it switches the door on, which makes the callback visible to the
    // test.
    Platform::PersistentCall open;
    open.target = door;
    open.component = "GameObject";
    open.operation = "SetActive";
    open.argument = Platform::Json(true);
    gc.Levels[0].Objectives[0].OnObjectiveComplete.persistentCalls.push_back(open);
    gc.EnableReason = true;
    gc.Reasons = {{"Sprites/Camera", "A camera saw you"}};
  });
  // The 0 picks the entry of Reasons whose text and icon are checked below.
  game().GameLoose(0);
  EXPECT_TRUE(door->activeSelf());
  // A loss closes the current objective as well: its callbacks run and it is counted as completed.
  EXPECT_EQ(c.CompletedObjectives, 1);
  // The reason is visible at once, while the failure panel waits for the delay below.
  EXPECT_TRUE(reasonPanel->activeSelf());
  EXPECT_EQ(reasonText->text, "A camera saw you");
  EXPECT_EQ(reasonIcon->sprite, "Sprites/Camera");

  Simulate(1.1);  // GameLooseDelay
  EXPECT_TRUE(levelFailed->activeSelf());
  Simulate(1.6);
  // By now the later stage has passed too, and a loss leaves out the rewards that a win would show
  // there.
  EXPECT_FALSE(rewardsPanel->activeSelf());
  EXPECT_FALSE(levelComplete->activeSelf());
  EXPECT_EQ(save().Level, 1);  // a loss unlocks nothing
  EXPECT_EQ(Count("[Info] Briskwork: Placement not defined for LevelFailed in BriskSettings !"), 1);
}

TEST_F(LevelEndTest, AReasonIndexWithoutReasonIsReported) {
  BuildScene([](Brisk_GameController& gc) { gc.EnableReason = true; });
  // The missing entry is reported as an error and the reason panel stays closed, so the player
  // sees no empty reason.
  game().GameLoose(2);
  EXPECT_EQ(Count("[Error] Game over reason for index 2 does not exist !"), 1);
  EXPECT_FALSE(reasonPanel->activeSelf());
}

TEST_F(LevelEndTest, ASecondLossOnlyWarns) {
  Brisk_GameController& c = BuildScene();
  game().GameLoose(0);
  game().GameLoose(0);
  EXPECT_EQ(Count("[Warning] Game loose is being called multiple times !"), 1);
  EXPECT_EQ(Count("[Info] GameLose"), 1);
  // A second run through the loss would have closed another objective and made this 2.
  EXPECT_EQ(c.CompletedObjectives, 1);
}

TEST_F(LevelEndTest, AnObjectiveReportAfterTheWinPaysNoSecondReward) {
  Brisk_GameController& c = BuildScene([](Brisk_GameController& gc) {
    gc.Levels[0].EnableRewards = true;
    gc.Levels[0].LevelRewards = {Coins({{{0.0f, 100.0f}, 100}})};
  });
  CompleteAllObjectives();
  EXPECT_EQ(save().Coins, 100);  // no countdown: the full time is left
  // Past the first wait but before the rewards, so the next report arrives in the middle of the
  // end sequence.
  Simulate(1.5);
  EXPECT_TRUE(levelComplete->activeSelf());

  game().ObjectiveComplete();
  EXPECT_EQ(save().Coins, 100);
  EXPECT_EQ(Count("[Info] Reward # 0-> 100 Coins"), 1);
  // The late report must not push the counter past the number of objectives in the level.
  EXPECT_EQ(c.CompletedObjectives, kObjectivesPerLevel);
  // The end sequence ran again to its end.
  Simulate(3.0);
  // Three seconds cover the restarted sequence from its beginning, so the rewards appear although
  // the first run was interrupted.
  EXPECT_TRUE(rewardsPanel->activeSelf());
}

TEST_F(LevelEndTest, TheObjectiveChainMovesTheMarkersAndTheInstructions) {
  Controllers::InstructionsManager* instructions = nullptr;
  Platform::Text* line = nullptr;
  BuildScene([&](Brisk_GameController& gc) {
    GameObject& panel = engine().CreateObject("InstructionPanel");
    GameObject& text = engine().CreateObject("InstructionText");
    text.transform().SetParent(&panel.transform(), false);
    line = &text.AddComponent<Platform::Text>();
    instructions =
        &engine().CreateObject("Instructions").AddComponent<Controllers::InstructionsManager>();
    instructions->instText = line;
    // One level with one line for each of its two objectives, so the lines and the markers can be
    // followed side by side.
    instructions->InstructionsList.push_back({{"Find the key", "Open the safe"}});
    gc.InstructionManager = instructions;
  });
  // The first line and the first marker are already up after the scene is built, before any
  // report.
  EXPECT_EQ(line->text, "Find the key");
  EXPECT_TRUE(objectiveMarkers[0][0]->activeSelf());

  // One report does three things: it shows the next line, swaps the markers and lowers the number
  // of remaining objectives.
  game().ObjectiveComplete();
  EXPECT_EQ(line->text, "Open the safe");
  EXPECT_FALSE(objectiveMarkers[0][0]->activeSelf());
  EXPECT_TRUE(objectiveMarkers[0][1]->activeSelf());
  EXPECT_EQ(controller->RemainingObjectives, 1);

  game().ObjectiveComplete();
  EXPECT_FALSE(objectiveMarkers[0][1]->activeSelf());
  EXPECT_EQ(controller->RemainingObjectives, 0);
  // Both lines are used up; the last report finds no third one to show.
  EXPECT_EQ(instructions->instructionIndex, 2);
}

// A survival loss ends on the failure panel (its retry is the way back in); in sandbox mode the
// status check does nothing.
TEST_F(LevelEndTest, ALossOutsideTheLevelModeShowsTheFailureOnlyInSurvival) {
  for (GameMode mode : {GameMode::SurvivalMode, GameMode::SandboxMode}) {
    SCOPED_TRACE(Platform::EnumName(mode));
    game().CurrentGameMode = mode;
    Brisk_GameController& c = BuildScene([](Brisk_GameController& gc) {
      gc.EnableSurvivalBriefing = false;
      gc.SurvivalLevel.EnableTimer = false;
    });
    // Set for both modes, so that a closed reason panel in sandbox mode is due to the mode and not
    // to missing data.
    c.EnableReason = true;
    c.Reasons = {{"icon", "reason"}};
    game().GameLoose(0);
    Simulate(4.0);
    const bool survival = mode == GameMode::SurvivalMode;
    // Unlike in level mode, where a loss closes the current objective, the counter does not move
    // in either of these modes.
    EXPECT_EQ(c.CompletedObjectives, 0);
    EXPECT_EQ(levelFailed->activeSelf(), survival);
    EXPECT_EQ(reasonPanel->activeSelf(), survival);
    EXPECT_FALSE(levelComplete->activeSelf());
    EXPECT_FALSE(rewardsPanel->activeSelf());
  }
}

TEST_F(LevelEndTest, ADoublePressOfRetryLoadsOnceAndResetsTwice) {
  RecordingLevelScene* scene = nullptr;
  Brisk_GameController& c = BuildScene([&](Brisk_GameController&) { scene = &AddLevelScene(); });
  game().isrevival = true;
  c.LoadCurrentLevel();
  // Raised again after the first press, so the check below shows that the second press clears it
  // too. The win counter is changed for the same purpose.
  game().isrevival = true;
  c.LevelWinCounter = 1;
  c.LoadCurrentLevel();
  // The second press repeats the resets but does not ask for the scene again.
  EXPECT_EQ(LoadRequests("GamePlay"), 1);  // the active scene, by its name
  EXPECT_EQ(RequestedScene(), "GamePlay");
  EXPECT_EQ(scene->targetResets, 2);
  EXPECT_FALSE(game().isrevival);
  EXPECT_EQ(c.LevelWinCounter, 0);
  EXPECT_TRUE(c.StartLoadNextScene);
}

TEST_F(LevelEndTest, RetryAndBackGoThroughTheLoadingScreenWhenAsked) {
  struct Case {
    // A member pointer, so that retry and back can share one set of checks.
    void (Brisk_GameController::*press)();
    Scenes nextSceneToLoad;
  };
  for (const Case& k : {Case{&Brisk_GameController::LoadCurrentLevel, Scenes::GamePlay},
                        Case{&Brisk_GameController::LoadPreviousLevel, Scenes::LevelSelection}}) {
    // Each case needs a new controller, because one that has begun to load a scene does not
    // request another.
    Brisk_GameController& c =
        BuildScene([](Brisk_GameController& gc) { gc.EnableLoadingScreen = true; });
    (c.*k.press)();
    EXPECT_EQ(RequestedScene(), "LoadingScreen");
    EXPECT_EQ(game().NextSceneToLoad, k.nextSceneToLoad);
  }
  // Without the loading screen, back goes straight to the previous scene.
  Brisk_GameController& c = BuildScene();
  c.LoadPreviousLevel();
  EXPECT_EQ(RequestedScene(), "LevelSelection");
}

TEST_F(LevelEndTest, TheNextLevelButtonClearsTheLevelScenesFlagsAndSaves) {
  RecordingLevelScene* scene = nullptr;
  Brisk_GameController& c = BuildScene([&](Brisk_GameController&) { scene = &AddLevelScene(); });
  // With the file from the set-up removed, finding it at the end proves that the button itself
  // saved.
  std::filesystem::remove(Controllers::Brisk_SaveSystem::GetSavePath());
  c.ischecked = true;
  c.LoadNextLevel();
  EXPECT_EQ(scene->ironResets, 1);
  EXPECT_EQ(scene->carResets, 1);
  EXPECT_FALSE(c.ischecked);
  EXPECT_TRUE(std::filesystem::exists(Controllers::Brisk_SaveSystem::GetSavePath()));
}

TEST_F(LevelEndTest, RewardAmountsFollowTheRemainingTimeConditions) {
  struct Case {
    int levelTime;
    int expected;
  };
  // 120 s level: 0..30 % pays 50, 31..100 % pays 100; 30.8 % truncates to 30; none matching
  // keeps the previous amount.
  Brisk_GameController& c = BuildScene([](Brisk_GameController& gc) {
    gc.Levels[0].LevelRewards = {Coins({{{0.0f, 30.0f}, 50}, {{31.0f, 100.0f}, 100}})};
  });
  // The order matters. 37 of 120 seconds are 30.8 percent, truncated to 30, and pay 50; 38 are
  // 31.7, truncated to 31, and pay 100. 150 seconds give 125 percent, which matches no range, so
  // the 50 from the case before it remains.
  for (const Case& k : {Case{120, 100}, Case{37, 50}, Case{38, 100}, Case{0, 50}, Case{150, 50}}) {
    SCOPED_TRACE(k.levelTime);
    c.LevelTime = k.levelTime;
    EXPECT_EQ(c.CalculateRewardAmount(0), k.expected);
  }
  // An index without a defined reward reports an error and also leaves the previous amount, here
  // 50.
  EXPECT_EQ(c.CalculateRewardAmount(3), 50);
  EXPECT_EQ(Count("[Error] Reward # 3 has not been defined in the inspector !"), 1);
}

TEST_F(LevelEndTest, RewardCoinsStopAtTheLimitsOfTheBalance) {
  struct Case {
    std::int32_t before;
    std::int32_t reward;
    std::int32_t after;
  };
  // The sum must stop at the limits of the 32-bit range and not wrap around: 100 added to
  // INT32_MAX - 10 gives INT32_MAX. The third case lands exactly on the limit, and the last shows
  // that zero is no lower bound, since 10 - 30 gives -20.
  for (const Case& c : {Case{INT32_MAX - 10, 100, INT32_MAX}, Case{INT32_MAX, 1, INT32_MAX},
                        Case{INT32_MAX - 100, 100, INT32_MAX}, Case{INT32_MIN + 5, -100, INT32_MIN},
                        Case{10, -30, -20}}) {
    SCOPED_TRACE(c.before);
    // The scene is rebuilt for each case, because a level that has been won does not pay again.
    BuildScene([&](Brisk_GameController& gc) {
      gc.Levels[0].EnableRewards = true;
      gc.Levels[0].LevelRewards = {Coins({{{0.0f, 100.0f}, c.reward}})};
    });
    // Set after the build and before the win, so that the payment starts from exactly this
    // balance.
    save().Coins = c.before;
    CompleteAllObjectives();
    EXPECT_EQ(save().Coins, c.after);
    // The file written at the win reads back as it is.
    Controllers::SaveData::Instance.reset();
    Controllers::Brisk_SaveSystem::LoadProgress();
    // The extreme values must also survive being written to the file and read back.
    EXPECT_EQ(save().Coins, c.after);
  }
}

TEST_F(LevelEndTest, GemRewardsAreShownButNotCredited) {
  BuildScene([](Brisk_GameController& gc) {
    gc.Levels[0].EnableRewards = true;
    RewardData gems = Coins({{{0.0f, 100.0f}, 7}});
    gems.RewardType = CurrencyTypes::Gems;
    // Two rewards in one level: each has its own text on the panel and its own log line, numbered
    // from 0.
    gc.Levels[0].LevelRewards = {Coins({{{0.0f, 100.0f}, 20}}), gems};
  });
  CompleteAllObjectives();
  EXPECT_EQ(rewardTexts[0]->text, "20");
  EXPECT_EQ(rewardTexts[1]->text, "7");
  EXPECT_EQ(save().Coins, 20);
  // The gem amount is shown and logged like the coins, but the balance in the save record does not
  // change.
  EXPECT_EQ(save().Gems, 0);
  EXPECT_EQ(Count("[Info] Reward # 1-> 7 Gems"), 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
