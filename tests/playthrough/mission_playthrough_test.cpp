// The bot plays the missions of levels 2 and 3 headless on the real scene files, from the
// level's start as a returning player reaches it: it answers the boss, repeats the dial lock's
// sequences by watching its lights, finds the code in a drawer, types it into the safe's
// keypad and takes the loot. A thief who dawdles runs out of time and loses.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "gameplay/doors/door_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

struct Mission {
  const char* name;
  int level;
  const char* door;  // the dial-locked door the bot opens
  int coins;         // what the win pays the bot, by the time it leaves
};

// The bot wins both with more than 70 percent of the time left, which pays three times the
// level's base reward (75 coins for level 2, 100 for level 3).
const Mission kMissions[] = {
    {"GrandmasCottage", 2, "FrontDoor", 225},
    {"DentistsHouse", 3, "OfficeDoor", 300},
};

class MissionPlaythroughTest : public GameFixture, public testing::WithParamInterface<Mission> {
 protected:
  // A returning player whose save has reached the mission goes through the menus into it.
  void StartAtTheMission() {
    Boot("MainMenu");
    SaveData::Instance->Level = GetParam().level;
    Brisk_SaveSystem::SaveProgress();
    auto menus = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans/Menus.json");
    ASSERT_TRUE(menus.ok()) << menus.error();
    Bot::FillInLevel(*menus, GetParam().level);
    PlayerBot bot(engine(), std::move(menus).value());
    ASSERT_EQ(Play(bot, 30.0), PlayerBot::Status::Succeeded) << bot.failure();
    ASSERT_EQ(GameManager::Instance().CurrentLevel, GetParam().level);
  }

  PlayerBot::Status Play(PlayerBot& bot, double seconds) {
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
    }
    return bot.status();
  }

  BotPlan Plan() {
    const std::string file = "Level" + std::to_string(GetParam().level) + ".json";
    auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
    EXPECT_TRUE(plan.ok()) << plan.error();
    return plan.ok() ? std::move(plan).value() : BotPlan{};
  }

  static SaveData SavedOnDisk() {
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
    return *SaveData::Instance;
  }
};

TEST_P(MissionPlaythroughTest, TheBotWinsTheMissionFromTheLevelStart) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMission());
  BotPlan plan = Plan();
  plan.steps.pop_back();  // stay on the level-complete panel instead of leaving
  PlayerBot bot(engine(), std::move(plan));
  ASSERT_EQ(Play(bot, 200.0), PlayerBot::Status::Succeeded) << bot.failure();

  EXPECT_TRUE(engine().Find("LevelComplete"));
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  // What the thief did is what won: the door is open, the code showed, the loot is gone.
  const Platform::GameObject* door = engine().Find(GetParam().door);
  ASSERT_TRUE(door);
  EXPECT_EQ(door->GetComponent<DoorController>()->doorState, DoorController::DoorState::Opened);
  EXPECT_FALSE(engine().Find("Savings"));
  EXPECT_FALSE(engine().Find("DialLockPanel"));

  const SaveData saved = SavedOnDisk();
  EXPECT_EQ(saved.Level, GetParam().level + 1);
  EXPECT_EQ(saved.Coins, GetParam().coins);
}

TEST_P(MissionPlaythroughTest, RunningOutOfTimeAndDecliningTheRevivalLosesTheMission) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMission());
  // The thief listens to the boss and then stands in the yard until the clock runs out.
  auto plan = Bot::ParseBotPlan(
      R"({"name": "idle", "steps": [{"waitScene": "GamePlay"}, {"tap": "StartButton",
          "timeout": 90}, {"answer": "DialogueOkButton", "timeout": 60},
          {"waitFor": "RevivalPanel", "timeout": 240}, {"tap": "DeclineButton"},
          {"waitFor": "LevelFailed", "timeout": 10}]})",
      "idle.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  PlayerBot bot(engine(), std::move(plan).value());
  ASSERT_EQ(Play(bot, 300.0), PlayerBot::Status::Succeeded) << bot.failure();

  EXPECT_EQ(GameManager::Instance().Objectives, 4) << "only the briefing was done";
  EXPECT_FALSE(engine().Find("LevelComplete"));
  const Platform::GameObject* reason = engine().Find("ReasonText");
  ASSERT_TRUE(reason);
  EXPECT_EQ(reason->GetComponent<Platform::Text>()->text, "The clock ran out.");
  const SaveData saved = SavedOnDisk();
  EXPECT_EQ(saved.Level, GetParam().level);
  EXPECT_EQ(saved.Coins, 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionPlaythroughTest, testing::ValuesIn(kMissions),
                         [](const testing::TestParamInfo<Mission>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Thief::Testing
