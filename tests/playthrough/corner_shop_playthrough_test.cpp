// The bot plays the first house, the corner shop, headless on the real scene files: from the
// main menu through the menus, up the back steps, through the back door, crouching through the
// crawl hole, to the till. Every move goes through the on-screen controls.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "bot/autoplay.h"
#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

BotPlan Plan(const std::string& file) {
  auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
  EXPECT_TRUE(plan.ok()) << plan.error();
  return plan.ok() ? std::move(plan).value() : BotPlan{};
}

class CornerShopPlaythroughTest : public GameFixture {
 protected:
  // Runs frames until the bot is done (or `seconds` of real time pass); `onFrame` looks on.
  PlayerBot::Status Play(PlayerBot& bot, double seconds,
                         const std::function<void()>& onFrame = nullptr) {
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
      if (onFrame) onFrame();
    }
    return bot.status();
  }

  // The gameplay scene straight away, level 1, once the first fade is over (it runs in game
  // time, which the briefing would slow to a crawl).
  void StartInGamePlay() {
    Boot("MainMenu");
    Simulate(2.0);
    Platform::SceneManager::LoadScene("GamePlay");
    engine().RunFrames(2);
  }
};

TEST_F(CornerShopPlaythroughTest, TheBotWinsTheCornerShopFromTheMainMenu) {
  Boot();
  {
    BotPlan plan = Plan("Menus.json");
    Bot::FillInLevel(plan, 1);
    PlayerBot menus(engine(), std::move(plan));
    ASSERT_EQ(Play(menus, 30.0), PlayerBot::Status::Succeeded)
        << menus.failure() << " at step " << menus.currentStep();
  }
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);

  bool won = false;
  bool doorOpen = false;
  bool tillEmptied = false;
  PlayerBot level(engine(), Plan("Level1.json"));
  const auto status = Play(level, 120.0, [&] {
    if (won || !engine().Find("LevelComplete")) return;
    won = true;
    // What the player did is what won: the door is open and the till's drawer is out.
    doorOpen = engine().Find("BackDoor") == nullptr;
    tillEmptied = engine().Find("TillDrawer") != nullptr;
  });
  ASSERT_EQ(status, PlayerBot::Status::Succeeded) << level.failure();
  EXPECT_TRUE(won) << "the level-complete panel never showed";
  EXPECT_TRUE(doorOpen);
  EXPECT_TRUE(tillEmptied);

  // The bot left through Next; the save file on disk has the next level and the time reward:
  // won with well over 70 percent of the 2:00 left, it pays the top condition (3 x 50 coins).
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  SaveData::Instance = std::make_unique<SaveData>();
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Level, 2);
  EXPECT_EQ(SaveData::Instance->Coins, 150);
}

TEST_F(CornerShopPlaythroughTest, StandingUpTheCrawlHoleDoesNotLetThePlayerThrough) {
  StartInGamePlay();
  BotPlan plan = Plan("Level1.json");
  std::erase_if(plan.steps, [](const Bot::BotStep& step) {
    return step.kind == Bot::StepKind::Press && step.name == "Crouch";
  });
  for (Bot::BotStep& step : plan.steps) step.timeout = std::min(step.timeout, 8.0);
  PlayerBot bot(engine(), std::move(plan));
  ASSERT_EQ(Play(bot, 60.0), PlayerBot::Status::Failed);
  EXPECT_EQ(bot.failure(), "step 10 (walk to (4, 5.8)): timed out after 8 s");
  EXPECT_EQ(GameManager::Instance().Objectives, 1) << "only the back door was done";
}

TEST_F(CornerShopPlaythroughTest, AStepThatCannotHappenFailsWithItsReason) {
  StartInGamePlay();
  auto plan = Bot::ParseBotPlan(
      R"({"name": "lost", "steps": [{"tap": "StartButton"}, {"walk": "NoSuchRoom", "timeout": 2}]})",
      "lost.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  PlayerBot bot(engine(), std::move(plan).value());
  ASSERT_EQ(Play(bot, 10.0), PlayerBot::Status::Failed);
  EXPECT_EQ(bot.failure(), "step 2 (walk to NoSuchRoom): timed out after 2 s");
  EXPECT_TRUE(log_.Contains("Bot: plan 'lost' failed at step 2 (walk to NoSuchRoom)"));
}

TEST_F(CornerShopPlaythroughTest, AutoplayGoesOnToTheNextLevelsPlan) {
  Boot();
  Bot::Autoplay autoplay(engine());
  const double end = engine().time().unscaledTime + 200.0;
  while (autoplay.levelsPlayed() < 2 && autoplay.status() == Bot::Autoplay::Status::Running &&
         engine().time().unscaledTime < end) {
    engine().Frame();
  }
  ASSERT_EQ(autoplay.status(), Bot::Autoplay::Status::Running);
  EXPECT_EQ(autoplay.levelsPlayed(), 2);
  EXPECT_TRUE(log_.Contains("Bot: level 1 played"));
  EXPECT_TRUE(log_.Contains("Bot: following the plan 'Level 2: "));
}

}  // namespace
}  // namespace Thief::Testing
