// The mission scene's manager with the level controller: the one revival of an attempt, and
// the flags the controller clears on a scene change.

#include "../../framework/game_controller/level_fixture.h"
#include "framework/game_controller/level_scene_hooks.h"
#include "gameplay/mission/game_manager_level.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_GameController;
using Generic::GameState;

// Runs a timed level with a Game_Manager in the scene and checks what happens when the countdown
// reaches zero. BuildMission sets a short level time and a revival time, then stores the manager
// and its panel in the fixture for the test bodies. The first time out pauses the game and opens
// the panel; from there a test either grants the revival time or lets the level be lost. Other
// tests check which manager flags survive a level load, and that a destroyed manager is no longer
// reachable through the statics.
class RevivalTest : public LevelTest {
 protected:
  Brisk_GameController& BuildMission(int seconds) {
    return BuildScene([this, seconds](Brisk_GameController& c) {
      c.Levels[0].EnableTimer = true;
      c.Levels[0].Minutes = 0;
      c.Levels[0].Seconds = seconds;
      // This 0 min 4 s is the time given back after the video, read later as "00:04" and LevelTime
      // 4.
      c.Levels[0].RevivalMinutes = 0;
      c.Levels[0].RevivalSeconds = 4;
      c.EnableReason = true;
      c.Reasons = {{"Sprites/Clock", "Time is up"}};
      revivalPanel = &engine().CreateObject("RevivalPanel");
      // The panel starts hidden, so finding it active later proves that the time out opened it.
      revivalPanel->SetActive(false);
      manager = &engine().CreateObject("GameManager").AddComponent<Game_Manager>();
      manager->RevivalPanel = revivalPanel;
    });
  }

  Game_Manager* manager = nullptr;
  GameObject* revivalPanel = nullptr;
};

TEST_F(RevivalTest, TheFirstTimeOutOffersTheRevivalAndTheSecondLosesWithReasonZero) {
  Brisk_GameController& c = BuildMission(3);
  EXPECT_EQ(Game_Manager::instance.Get(), manager);
  RunCountdownTo(0);
  EXPECT_TRUE(revivalPanel->activeSelf());
  EXPECT_TRUE(game().isrevival);
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);

  // While the offer is open the countdown steps once more, to -1, and stays there.
  RunCountdownTo(-1);
  EXPECT_EQ(timerText->text, "00:-01");
  Simulate(150.0);
  EXPECT_EQ(c.LevelTime, -1);
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);

  // The last seconds turned the timer red; the video watched to the end gives the revival
  // time back in white.
  EXPECT_EQ(timerText->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // Called directly, this stands for a video watched to its end, so no video service is needed.
  manager->RewardedVideo();
  EXPECT_EQ(timerText->color, glm::vec4(1.0f));
  EXPECT_EQ(timerText->text, "00:04");
  EXPECT_EQ(c.LevelTime, 4);
  EXPECT_EQ(c.currentTime, "00:04");
  EXPECT_FALSE(revivalPanel->activeSelf());
  EXPECT_EQ(game().CurrentGameState, GameState::GameResumed);
  EXPECT_DOUBLE_EQ(TimeScale(), settings().DefaultTimeScale);
  RunCountdownTo(3);
  EXPECT_EQ(timerText->text, "00:03");
  // isrevival has been set since the first offer, so this second zero goes straight to GameLoose
  // instead of pausing again.
  RunCountdownTo(0);
  EXPECT_EQ(game().CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(reasonText->text, "Time is up");
  Simulate(1.1);
  EXPECT_TRUE(levelFailed->activeSelf());
}

TEST_F(RevivalTest, WithNoVideoToShowTheWatchButtonLosesTheLevelAtOnce) {
  BuildMission(3);
  RunCountdownTo(0);
  ASSERT_TRUE(revivalPanel->activeSelf());
  manager->ShowRewardedVideo();  // no mediation core here: no video is ever ready
  EXPECT_FALSE(revivalPanel->activeSelf());
  EXPECT_FALSE(manager->IsWaitingForVideo());
  // The offer alone uses up the revival: the flag stays set although no video was shown and no
  // time was given back.
  EXPECT_TRUE(game().isrevival);
  EXPECT_EQ(game().CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(reasonText->text, "Time is up");
  Simulate(1.1);
  EXPECT_TRUE(levelFailed->activeSelf());
}

TEST_F(RevivalTest, SceneChangesClearTheManagersFlags) {
  Brisk_GameController& c = BuildMission(30);
  manager->levelCompleteObjectivenum = 3;
  manager->IsIronPlayerSelected = true;
  manager->IsCHeifCarSelected = true;
  manager->IsSeconCarSelected = true;

  // Reloading the same level resets the objective count but keeps the selection flags; moving on
  // to the next level clears those as well.
  c.LoadCurrentLevel();
  EXPECT_EQ(manager->levelCompleteObjectivenum, 0);
  EXPECT_TRUE(manager->IsIronPlayerSelected);

  c.LoadNextLevel();
  EXPECT_FALSE(manager->IsIronPlayerSelected);
  EXPECT_FALSE(manager->IsCHeifCarSelected);
  EXPECT_FALSE(manager->IsSeconCarSelected);
}

TEST_F(RevivalTest, TheManagerLeavesWithItsScene) {
  BuildMission(30);
  EXPECT_EQ(Controllers::LevelSceneHooks::Current(), manager);
  // Both the scene hook and the static instance must let go of the manager here, or later code
  // would reach a destroyed object through them.
  engine().Destroy(manager->gameObject());
  EXPECT_EQ(Controllers::LevelSceneHooks::Current(), nullptr);
  EXPECT_FALSE(Game_Manager::instance);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
