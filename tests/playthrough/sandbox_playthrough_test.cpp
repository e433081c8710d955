// The sandbox headless on the real scene files, entered through the main menu's Sandbox
// button: the town shows instead of the levels, the day's clock runs, each task's loot or
// drop-off comes with its task and finishing it brings the next (the last is a drive), and going
// to bed ends the day. In level mode the
// town stays hidden.

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/brisk_game_controller.h"
#include "framework/game_controller/game_manager.h"
#include "game_fixture.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::Brisk_GameController;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Generic::GameMode;
using MirelGames::Briskwork::Generic::GameState;

class SandboxPlaythroughTest : public GameFixture {
 protected:
  static BotPlan Plan(const std::string& file) {
    auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
    EXPECT_TRUE(plan.ok()) << plan.error();
    return plan.ok() ? std::move(plan).value() : BotPlan{};
  }
  PlayerBot::Status Play(BotPlan plan, double seconds) {
    PlayerBot bot(engine(), std::move(plan));
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
    }
    EXPECT_EQ(bot.status(), PlayerBot::Status::Succeeded) << bot.failure();
    return bot.status();
  }
  // The sandbox plan's steps from `from` up to (not including) `to`.
  static BotPlan Steps(std::size_t from, std::size_t to) {
    BotPlan plan = Plan("Sandbox.json");
    plan.steps = {plan.steps.begin() + static_cast<std::ptrdiff_t>(from),
                  plan.steps.begin() + static_cast<std::ptrdiff_t>(to)};
    return plan;
  }
  void EnterTheSandbox() {
    Boot("MainMenu");
    ASSERT_EQ(Play(Plan("SandboxMenu.json"), 30.0), PlayerBot::Status::Succeeded);
    ASSERT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SandboxMode);
    engine().RunFrames(2);
  }
  Brisk_GameController& Controller() {
    return *engine().Find("GameController")->GetComponent<Brisk_GameController>();
  }
  bool Shown(const char* name) { return engine().Find(name) != nullptr; }
  std::string TimerText() {
    const Platform::GameObject* timer = engine().Find("TimerText");
    return timer ? timer->GetComponent<Platform::Text>()->text : "";
  }
};

TEST_F(SandboxPlaythroughTest, TheBotDoesEveryTaskAndSleepsThroughTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSandbox());
  EXPECT_TRUE(Shown("SandboxTown"));
  for (int level = 1; level <= 10; ++level) {
    const std::string name = std::string(level < 10 ? "Level0" : "Level") + std::to_string(level);
    EXPECT_FALSE(Shown(name.c_str())) << name;
  }
  // The first task's briefing is up and only its loot is out.
  EXPECT_TRUE(Shown("LevelBrief"));
  EXPECT_EQ(GameManager::Instance().SandboxLevel, 1);
  EXPECT_TRUE(Shown("Television"));
  EXPECT_FALSE(Shown("CashBox"));
  EXPECT_FALSE(Shown("ScrapyardDropOff"));

  // The iron rod from the hideout's chest, then the TV: the kiosk's task follows, briefed.
  ASSERT_EQ(Play(Steps(1, 12), 60.0), PlayerBot::Status::Succeeded);
  engine().RunFrames(2);
  EXPECT_EQ(GameManager::Instance().SandboxLevel, 2);
  EXPECT_EQ(Controller().currentSandboxLevel, 2);
  EXPECT_FALSE(Shown("Television"));
  EXPECT_TRUE(Shown("CashBox"));
  EXPECT_TRUE(Shown("LevelBrief"));

  // The cash box: the pickup's delivery follows.
  ASSERT_EQ(Play(Steps(12, 17), 80.0), PlayerBot::Status::Succeeded);
  engine().RunFrames(2);
  EXPECT_EQ(GameManager::Instance().SandboxLevel, 3);
  EXPECT_FALSE(Shown("CashBox"));
  ASSERT_TRUE(Shown("ScrapyardDropOff"));

  // Walking through the drop-off delivers nothing; driving the pickup in does, and gets the
  // thief out. Past the last task the first comes again, its loot already gone.
  ASSERT_EQ(Play(Steps(17, 19), 20.0), PlayerBot::Status::Succeeded);  // the briefing away
  auto walks = Bot::ParseBotPlan(
      R"({"name": "on foot", "steps": [{"walk": [[-12, 1], [-12, -2], [0, -2], [0, 18],
          [5, 21], [5, 22.5]], "within": 0.4, "sprint": true, "timeout": 50},
          {"walk": [[3.4, 16], [3.4, -8], [3.4, -12]], "within": 0.3, "sprint": true,
          "timeout": 50}]})",
      "on_foot.json");
  ASSERT_TRUE(walks.ok()) << walks.error();
  ASSERT_EQ(Play(std::move(walks).value(), 120.0), PlayerBot::Status::Succeeded);
  EXPECT_EQ(GameManager::Instance().SandboxLevel, 3);
  ASSERT_EQ(Play(Steps(20, 24), 60.0), PlayerBot::Status::Succeeded);
  EXPECT_EQ(GameManager::Instance().SandboxLevel, 1);
  EXPECT_FALSE(Shown("ScrapyardDropOff"));
  EXPECT_TRUE(Shown("FirstPersonPlayer"));
  EXPECT_FALSE(Shown("DrivingControls"));
  const Platform::GameObject* pickup = engine().Find("Sedan");
  ASSERT_TRUE(pickup);
  EXPECT_GT(pickup->transform().position().z, 15.0f) << "the pickup reached the scrapyard";
  EXPECT_FALSE(Shown("Television"));
  EXPECT_NE(GameManager::Instance().CurrentGameState, GameState::GameWin);

  // Home to bed: the day is over and the menu button leads back to the main menu.
  ASSERT_EQ(Play(Steps(24, 30), 80.0), PlayerBot::Status::Succeeded);
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameWin);
  EXPECT_TRUE(Shown("LevelComplete"));
  EXPECT_FALSE(Shown("GameComplete"));
  ASSERT_TRUE(WaitForScene("MainMenu"));
}

TEST_F(SandboxPlaythroughTest, TheDayClockShowsSixInGameMinutesPerSecond) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSandbox());
  EXPECT_TRUE(Shown("GameTimer"));
  ASSERT_EQ(Play(Steps(1, 3), 10.0), PlayerBot::Status::Succeeded);  // the briefing away
  const double before = Controller().SandboxLevel.totalGameSeconds;
  const double start = engine().time().time;
  while (engine().time().time - start < 10.0) engine().Frame();
  // A four-minute day: 1440 / 4 = 360 in-game seconds for every second played.
  EXPECT_NEAR(Controller().SandboxLevel.totalGameSeconds - before, 3600.0, 360.0);
  const double total = Controller().SandboxLevel.totalGameSeconds;
  const int hours = static_cast<int>(total / 3600.0) % 24;
  const int minutes = static_cast<int>(total / 60.0) % 60;
  char expected[8];
  std::snprintf(expected, sizeof expected, "%02d:%02d", hours, minutes);
  EXPECT_EQ(TimerText(), expected);
  EXPECT_EQ(Controller().SandboxLevel.GameTime, expected);
  EXPECT_GE(hours, 1);
}

TEST_F(SandboxPlaythroughTest, TheTownStaysHiddenInLevelMode) {
  Boot("MainMenu");
  GameManager::Instance().SessionStartScene = MirelGames::Briskwork::Generic::Scenes::MainMenu;
  GameManager::Instance().CurrentGameMode = GameMode::LevelMode;
  GameManager::Instance().CurrentLevel = 1;
  Platform::SceneManager::LoadScene("GamePlay");
  engine().RunFrames(2);
  EXPECT_TRUE(Shown("Level01"));
  EXPECT_FALSE(Shown("SandboxTown"));
  EXPECT_FALSE(Shown("Television"));
}

}  // namespace
}  // namespace Thief::Testing
