// The sandbox mode: its clock, the task order and the end of the day.

#include <set>

#include "level_fixture.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_GameController;
using Controllers::Sequences;
using Generic::GameMode;
using Generic::GameState;

// Puts the game in sandbox mode with stored progress 0 before a test calls BuildScene, since the
// controller picks its mode and first task from these while the scene is built.
class SandboxModeTest : public LevelTest {
 protected:
  SandboxModeTest() {
    game().CurrentGameMode = GameMode::SandboxMode;
    game().SandboxLevel = 0;
  }
  // The task shown now (1-based), or 0 / -1 when none or several are.
  int ShownTask() const {
    int shown = 0;
    for (std::size_t i = 0; i < taskObjects.size(); ++i) {
      // A second active object turns the count into -1, and it stays there because only 0 can
      // become an index again. With objects 1 and 3 active the result is -1, not 3.
      if (taskObjects[i]->activeSelf()) shown = shown == 0 ? static_cast<int>(i) + 1 : -1;
    }
    return shown;
  }
};

// One tick adds 360 game seconds, or 6 minutes. The immediate tick plus ten more give 11 * 6 = 66
// minutes, "01:06". After 240 s there are 241 ticks, 1446 minutes, which shows as "00:06" while
// days goes on counting past 1.
TEST_F(SandboxModeTest, TheClockRunsADayInGameplayMinutes) {
  Brisk_GameController& c = BuildScene();
  EXPECT_TRUE(gameTimer->activeSelf());
  EXPECT_DOUBLE_EQ(c.SandboxLevel.secondsPerSecond, 360.0);  // 4 minutes a day
  EXPECT_EQ(timerText->text, "00:06");                       // the first tick at once
  Simulate(10.0);                                            // ten more ticks
  EXPECT_EQ(timerText->text, "01:06");
  EXPECT_EQ(c.SandboxLevel.GameTime, "01:06");
  Simulate(230.0);  // a whole day is over: the clock starts again at midnight
  EXPECT_EQ(timerText->text, "00:06");
  EXPECT_NEAR(c.SandboxLevel.days, 241.0 * 360.0 / 86400.0, 1e-9);
}

TEST_F(SandboxModeTest, SequentialTasksFollowInOrderAndWrap) {
  Brisk_GameController& c = BuildScene();
  EXPECT_EQ(ShownTask(), 1);
  EXPECT_EQ(c.currentSandboxLevel, 1);
  game().TaskComplete();
  EXPECT_EQ(ShownTask(), 2);
  game().TaskComplete();
  // The scene has three tasks, so these two calls go from 2 to 3 and back to 1. The stored
  // SandboxLevel wraps along with the shown task.
  game().TaskComplete();
  EXPECT_EQ(ShownTask(), 1);
  EXPECT_EQ(game().SandboxLevel, 1);
}

TEST_F(SandboxModeTest, RandomTasksStayWithinTheTasks) {
  Brisk_GameController& c = BuildScene(
      [](Brisk_GameController& gc) { gc.SandboxLevel.TaskSequence = Sequences::Random; });
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    c.TaskComplete();
    ASSERT_GE(c.currentSandboxLevel, 1);
    ASSERT_LE(c.currentSandboxLevel, 3);
    ASSERT_EQ(ShownTask(), c.currentSandboxLevel);
    seen.insert(c.currentSandboxLevel);
  }
  // With even draws, the chance that 200 of them miss one of three tasks is negligible, so a
  // smaller set means a task can't be reached.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SandboxModeTest, EachTaskCanBringItsBriefing) {
  BuildScene([](Brisk_GameController& gc) { gc.EnableSandboxBriefing = true; });
  EXPECT_TRUE(levelBrief->activeSelf());
  EXPECT_EQ(briefingText->text, "Task 1");
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);
  // An open briefing holds the game: both the state and the time scale have to change.
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);
}

TEST_F(SandboxModeTest, ThePlayerStartsAtTheSandboxSpawn) {
  BuildScene();
  EXPECT_EQ(players[1]->transform().position(), glm::vec3(0.0f, 0.0f, 7.0f));

  // Index 5 lies outside the players array. The scene still gets built, and the bad index is
  // reported once.
  BuildScene([](Brisk_GameController& gc) { gc.SandboxLevel.PrimaryPlayer.PlayerIndex = 5; });
  EXPECT_EQ(Count("[Error] Player at Index-> 5 does not exist in Players array !"), 1);
}

// The win state and the stopped clock are immediate, while the panel follows within 1.1 s. No ad
// placement is defined, so each interstitial request leaves one info line, which makes the
// requests countable. A second DayComplete only warns.
TEST_F(SandboxModeTest, TheEndOfTheDayShowsTheLevelCompletePanelOnce) {
  Brisk_GameController& c = BuildScene();
  game().DayComplete();
  EXPECT_EQ(game().CurrentGameState, GameState::GameWin);
  EXPECT_FALSE(c.IsInvoking("SandboxTimer"));
  Simulate(1.1);
  EXPECT_TRUE(levelComplete->activeSelf());
  Simulate(2.0);  // the sandbox asks for the interstitial a second time
  EXPECT_EQ(Count("[Info] Briskwork: Placement not defined for LevelComplete in BriskSettings !"),
            2);
  game().DayComplete();
  EXPECT_EQ(Count("[Warning] Day Complete is being called multiple times !"), 1);

  c.LoadNextLevel();
  EXPECT_EQ(RequestedScene(), "GamePlay");  // the next day
}

TEST_F(SandboxModeTest, NoTasksIsReported) {
  BuildScene([](Brisk_GameController& gc) { gc.SandboxLevel.TaskData.clear(); });
  EXPECT_EQ(Count("[Error] No sandbox tasks have been defined in the inspector !"), 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
