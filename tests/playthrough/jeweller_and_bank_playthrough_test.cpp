// Levels 9 and 10 headless on the real scene files, entered through the menus as a returning
// player reaches them: the bot cuts the jeweller's lasers and takes the diamonds, and opens the
// bank manager's safe for the vault keys and empties the vault; each job ends with a drive to
// the hideout the minimap routes to, in the only car level 9 offers. A thief who walks through the
// live lasers or into a camera's view is caught two seconds later; one who dawdles runs out of
// time; the vault stays shut to a thief without the keys.

#include <algorithm>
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
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/vehicles/car_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/minimap/minimap_route.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;
using MirelGames::Briskwork::Generic::GameState;

struct Heist {
  const char* name;
  int level;
  const char* winPanel;   // the last level shows the game's end instead of the next level
  const char* door;       // the door the thief must get open
  const char* loot;       // gone once taken
  const char* car;        // the getaway car
  const char* hiddenCar;  // a car the level does not offer, or nullptr
  int objectives;
  int coins;  // three times the level's base reward: the bot leaves over 70 percent of the time
};

const Heist kHeists[] = {
    {"Jeweller", 9, "LevelComplete", "JewellerBackDoor", "Diamonds", "TecleTracer", "Sedan", 5,
     750},
    {"BankManager", 10, "GameComplete", "VaultDoor", "VaultCash", "Sedan", nullptr, 6, 825},
};

class HeistPlaythroughTest : public GameFixture, public testing::WithParamInterface<Heist> {
 protected:
  void StartAt(int level) {
    Boot("MainMenu");
    SaveData::Instance->Level = level;
    Brisk_SaveSystem::SaveProgress();
    auto menus = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans/Menus.json");
    ASSERT_TRUE(menus.ok()) << menus.error();
    Bot::FillInLevel(*menus, level);
    if (level == 10) {
      // The last level's button only selects it (it is the selected one, which gets no Next
      // listener): the screen's Next button starts it.
      auto next =
          Bot::ParseBotPlan(R"({"name": "next", "steps": [{"tap": "NextButton"}]})", "next.json");
      ASSERT_TRUE(next.ok()) << next.error();
      const auto at = std::find_if(menus->steps.begin(), menus->steps.end(),
                                   [](const Bot::BotStep& step) { return step.name == "10"; });
      ASSERT_NE(at, menus->steps.end());
      menus->steps.insert(at + 1, next->steps.front());
    }
    PlayerBot bot(engine(), std::move(menus).value());
    ASSERT_EQ(Play(bot, 60.0), PlayerBot::Status::Succeeded) << bot.failure();
    ASSERT_EQ(GameManager::Instance().CurrentLevel, level);
  }

  PlayerBot::Status Play(PlayerBot& bot, double seconds) {
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
      alarmHeard_ = alarmHeard_ || AlarmSounding();
    }
    return bot.status();
  }

  PlayerBot::Status Play(const std::string& json, double seconds) {
    auto plan = Bot::ParseBotPlan(json, "test.json");
    EXPECT_TRUE(plan.ok()) << plan.error();
    if (!plan.ok()) return PlayerBot::Status::Failed;
    PlayerBot bot(engine(), std::move(plan).value());
    const PlayerBot::Status status = Play(bot, seconds);
    EXPECT_EQ(status, PlayerBot::Status::Succeeded) << bot.failure();
    return status;
  }

  static BotPlan LevelPlan(int level) {
    const std::string file = "Level" + std::to_string(level) + ".json";
    auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
    EXPECT_TRUE(plan.ok()) << plan.error();
    return plan.ok() ? std::move(plan).value() : BotPlan{};
  }

  static bool AlarmSounding() {
    GmHelper* helper = GmHelper::Ins.Get();
    if (!helper || !helper->soundManagerHelper) return false;
    auto* source = helper->soundManagerHelper->source.Get();
    return source && source->isPlaying() && source->loop;
  }

  // Frames until the level is lost or `seconds` of game time pass; the game time of the loss.
  double RunUntilLost(double seconds) {
    const double end = engine().time().time + seconds;
    while (engine().time().time < end) {
      engine().Frame();
      alarmHeard_ = alarmHeard_ || AlarmSounding();
      if (GameManager::Instance().CurrentGameState == GameState::GameLoose) {
        return engine().time().time;
      }
    }
    return -1.0;
  }

  static SaveData SavedOnDisk() {
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
    return *SaveData::Instance;
  }

  bool alarmHeard_ = false;
};

TEST_P(HeistPlaythroughTest, TheBotWinsTheHeistFromTheLevelStart) {
  ASSERT_NO_FATAL_FAILURE(StartAt(GetParam().level));
  ASSERT_TRUE(engine().Find(GetParam().loot));
  ASSERT_TRUE(engine().Find(GetParam().car));
  if (GetParam().hiddenCar) {
    EXPECT_FALSE(engine().Find(GetParam().hiddenCar)) << "level 9 offers only the golden car";
  } else {
    EXPECT_TRUE(engine().Find("SportsCar"));
  }
  // The minimap routes from the thief in the street or yard to the hideout.
  const auto* route = engine().Find("Minimap")->GetComponent<Platform::MinimapRoute>();
  EXPECT_TRUE(route->isRouting());
  EXPECT_GE(route->points().size(), 2u);
  const Platform::GameObject* hideout = engine().Find("HideoutZone");
  ASSERT_TRUE(hideout);
  const glm::vec3 hideoutAt = hideout->transform().position();
  BotPlan plan = LevelPlan(GetParam().level);
  plan.steps.pop_back();  // stay on the win panel instead of leaving
  PlayerBot bot(engine(), std::move(plan));
  ASSERT_EQ(Play(bot, 200.0), PlayerBot::Status::Succeeded) << bot.failure();

  EXPECT_TRUE(engine().Find(GetParam().winPanel));
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  EXPECT_FALSE(alarmHeard_) << "no laser and no camera saw the thief";
  const Platform::GameObject* door = engine().Find(GetParam().door);
  ASSERT_TRUE(door);
  EXPECT_EQ(door->GetComponent<DoorController>()->doorState, DoorController::DoorState::Opened);
  EXPECT_FALSE(engine().Find(GetParam().loot));
  // The car brought the thief to the hideout, whose zone got the thief out and went.
  const Platform::GameObject* car = engine().Find(GetParam().car);
  ASSERT_TRUE(car);
  EXPECT_LT(glm::distance(car->transform().position(), hideoutAt), 6.0f);
  EXPECT_FALSE(engine().Find("HideoutZone"));
  const Platform::GameObject* thief = engine().Find("FirstPersonPlayer");
  ASSERT_TRUE(thief) << "the thief is on foot again";
  EXPECT_FALSE(engine().Find("DrivingControls"));
  EXPECT_FALSE(car->GetComponent<CarPlayer>()->CanControl());

  const SaveData saved = SavedOnDisk();
  EXPECT_EQ(saved.Level, GetParam().level + 1);
  EXPECT_EQ(saved.Coins, GetParam().coins);
}

TEST_P(HeistPlaythroughTest, RunningOutOfTimeAndDecliningTheRevivalLosesTheHeist) {
  ASSERT_NO_FATAL_FAILURE(StartAt(GetParam().level));
  Play(R"({"name": "idle", "steps": [{"tap": "StartButton", "timeout": 90},
          {"waitFor": "RevivalPanel", "timeout": 320}, {"tap": "DeclineButton"},
          {"waitFor": "LevelFailed", "timeout": 10}]})",
       400.0);
  EXPECT_EQ(GameManager::Instance().Objectives, GetParam().objectives);
  EXPECT_FALSE(engine().Find(GetParam().winPanel));
  EXPECT_TRUE(engine().Find(GetParam().loot));
  const Platform::GameObject* reason = engine().Find("ReasonText");
  ASSERT_TRUE(reason);
  EXPECT_EQ(reason->GetComponent<Platform::Text>()->text, "The clock ran out.");
  EXPECT_EQ(SavedOnDisk().Level, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Heists, HeistPlaythroughTest, testing::ValuesIn(kHeists),
                         [](const testing::TestParamInfo<Heist>& info) {
                           return std::string(info.param.name);
                         });

// Being seen: through the jeweller's live lasers, or past the bank's tellers under its camera.
// The alarm sounds at once and the level is lost two seconds of game time later.
struct Sighting {
  const char* name;
  int level;
  const char* walkSteps;  // the plan's steps once the briefing is gone
};

const Sighting kSightings[] = {
    // Through the office and straight across the shop floor before the lasers are cut.
    {"JewellerLasers", 9,
     R"({"walk": [[3.3, 9.3]], "within": 0.3}, {"lookAt": "JewellerBackDoor"},
        {"press": "Interact", "timeout": 5}, {"dial": "DialLockPanel", "timeout": 40},
        {"lookAt": "JewellerBackDoor"}, {"press": "Interact", "timeout": 5}, {"wait": 1.2},
        {"walk": [[3.3, 7.0], [5.6, 4.6], [5.6, 1.5]], "within": 0.3, "timeout": 10,
         "optional": true})"},
    // Into the bank and round to the tellers' counter.
    {"BankCamera", 10,
     R"({"walk": [[-14, -1.5], [14, -1.5], [14, 1.0]], "within": 0.3, "sprint": true,
         "timeout": 40}, {"lookAt": "BankFrontDoor"}, {"press": "Interact", "timeout": 5},
        {"wait": 1.2}, {"walk": [[14, 4.0], [18, 4.5]], "within": 0.3, "timeout": 10,
         "optional": true})"},
};

class SightingPlaythroughTest : public HeistPlaythroughTest {};

TEST_F(SightingPlaythroughTest, ASeenThiefIsCaughtTwoSecondsLater) {
  for (const Sighting& sighting : kSightings) {
    SCOPED_TRACE(sighting.name);
    Restart();
    alarmHeard_ = false;
    ASSERT_NO_FATAL_FAILURE(StartAt(sighting.level));
    const std::string plan = std::string(R"({"name": "seen", "steps": [)") +
                             R"({"tap": "StartButton", "timeout": 90}, {"wait": 0.5}, )" +
                             sighting.walkSteps + "]}";
    auto parsed = Bot::ParseBotPlan(plan, "seen.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    PlayerBot bot(engine(), std::move(parsed).value());
    double alarmAt = -1.0;
    const double end = engine().time().unscaledTime + 90.0;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end &&
           alarmAt < 0) {
      engine().Frame();
      if (AlarmSounding()) alarmAt = engine().time().time;
    }
    ASSERT_GE(alarmAt, 0.0) << "nothing saw the thief; bot: " << bot.failure();
    const double lostAt = RunUntilLost(5.0);
    ASSERT_GE(lostAt, 0.0);
    EXPECT_NEAR(lostAt - alarmAt, 2.0, 0.05);
    Simulate(3.0);
    EXPECT_TRUE(engine().Find("LevelFailed"));
    EXPECT_FALSE(AlarmSounding());
  }
}

TEST_F(SightingPlaythroughTest, WithoutTheRodNoCarAndWithoutTheKeysNoVaultOpens) {
  ASSERT_NO_FATAL_FAILURE(StartAt(10));
  // Straight to the getaway car, unarmed: the get-in button does nothing.
  Play(R"({"name": "unarmed", "steps": [{"tap": "StartButton", "timeout": 90}, {"wait": 0.5},
          {"walk": [[-14, -1.2], [10, -1.2]], "within": 0.3, "sprint": true, "timeout": 40},
          {"lookAt": "Sedan"}, {"tap": "SitInCarButton", "timeout": 3}, {"wait": 1.0}]})",
       60.0);
  const Platform::GameObject* car = engine().Find("Sedan");
  ASSERT_TRUE(car);
  EXPECT_FALSE(car->GetComponent<CarPlayer>()->CanControl());
  EXPECT_TRUE(engine().Find("FirstPersonPlayer"));
  EXPECT_FALSE(engine().Find("DrivingControls"));

  // On into the bank, without the manager's keys: the vault only says it needs them.
  Play(R"({"name": "keyless", "steps": [
          {"walk": [[14, -1.2], [14, 1.0]], "within": 0.3, "timeout": 20},
          {"lookAt": "BankFrontDoor"}, {"press": "Interact", "timeout": 5},
          {"wait": 1.2}, {"walk": [[14, 3.5], [14, 6.6]], "within": 0.3},
          {"lookAt": "VaultDoor"}, {"press": "Interact", "timeout": 5},
          {"waitFor": "VaultNotice", "timeout": 5}, {"tap": "LeaveNoticeButton"}]})",
       120.0);
  const Platform::GameObject* vault = engine().Find("VaultDoor");
  ASSERT_TRUE(vault);
  EXPECT_EQ(vault->GetComponent<DoorController>()->doorState, DoorController::DoorState::Locked);
  EXPECT_FALSE(engine().Find("VaultNotice"));
  EXPECT_TRUE(engine().Find("VaultCash"));
  EXPECT_EQ(GameManager::Instance().Objectives, 6);
}

}  // namespace
}  // namespace Thief::Testing
