// The bot plays the first house, the corner shop, headless on the real scene files: from the
// main menu through the menus, up the back steps, through the back door, crouching through the
// crawl hole, to the till. Every move goes through the on-screen controls.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bot/autoplay.h"
#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/render/ray.h"
#include "platform/ui/text.h"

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
  std::set<std::string> surfaces;  // the tags of the floors the player walked on
  int picks = 0;                   // frames in which the level's pick sound started
  int mostMoney = 0;               // bank notes in the air at once
  bool wasPicking = false;
  int framesSinceEmptied = -1;  // counts up once the till's drawer is out
  bool afterTillChecked = false;
  PlayerBot level(engine(), Plan("Level1.json"));
  const auto status = Play(level, 120.0, [&] {
    if (framesSinceEmptied < 0 && engine().Find("TillDrawer")) framesSinceEmptied = 0;
    if (framesSinceEmptied >= 0 && ++framesSinceEmptied == 5 && !afterTillChecked) {
      // The player still faces the emptied till: nothing is left to use there, and the
      // finished objective's line has gone.
      afterTillChecked = true;
      EXPECT_EQ(engine().Find("Interact"), nullptr) << "USE still offered";
      EXPECT_EQ(engine().Find("PromptText")->GetComponent<Platform::Text>()->text, "");
      EXPECT_EQ(engine().Find("Objective"), nullptr) << "the objective box stayed";
    }
    if (Platform::GameObject* sounds = engine().Find("SoundManager")) {
      const auto* helper = sounds->GetComponent<SoundManagerHelper>();
      const bool picking = helper && helper->source && helper->source->isPlaying() &&
                           helper->source->clip() &&
                           helper->source->clip()->name() == "Sounds/Mission/pick";
      if (picking && !wasPicking) ++picks;
      wasPicking = picking;
    }
    if (Platform::GameObject* money = engine().Find("DollarParticle")) {
      mostMoney =
          std::max(mostMoney, money->GetComponent<Platform::ParticleSystem>()->particleCount());
    }
    if (Platform::GameObject* player = engine().FindWithTag(PlayerBot::kPlayerTag)) {
      // As the footstep probe looks: from head height straight down.
      const Platform::Ray down{player->transform().position() + glm::vec3(0, 1.6f, 0),
                               glm::vec3(0, -1, 0)};
      if (const auto floor = Platform::Physics::Raycast(down, 5.0f)) {
        surfaces.insert(floor->gameObject->tag);
      }
    }
    if (won || !engine().Find("LevelComplete")) return;
    won = true;
    // What the player did is what won: the door is open and the till's drawer is out.
    const Platform::GameObject* door = engine().Find("BackDoor");
    const DoorController* controller = door ? door->GetComponent<DoorController>() : nullptr;
    doorOpen = controller && controller->doorState == DoorController::DoorState::Opened;
    tillEmptied = engine().Find("TillDrawer") != nullptr;
  });
  ASSERT_EQ(status, PlayerBot::Status::Succeeded) << level.failure();
  EXPECT_TRUE(won) << "the level-complete panel never showed";
  // The bot read the panel as a person would, so the level-complete ad came up before Next.
  EXPECT_TRUE(log_.Contains("Ad Type : Interstitial | Ad Placement : levelcomplete"));
  EXPECT_TRUE(doorOpen);
  EXPECT_TRUE(tillEmptied);
  EXPECT_TRUE(afterTillChecked);
  // The back door (tried while locked, then opened) and the till: each interaction sounded
  // the level's pick, and the till threw up the money burst.
  EXPECT_EQ(picks, 3);
  EXPECT_GE(mostMoney, 40);
  for (const char* tag : {"Footsteps/Grass", "Footsteps/Metal", "Footsteps/Wood"}) {
    EXPECT_TRUE(surfaces.contains(tag)) << "never walked on " << tag;
  }

  // The bot left through Next; the save file on disk has the next level, the daily reward the
  // bot took on the main menu (100 coins) and the time reward: won with well over 70 percent
  // of the 2:00 left, it pays the top condition (3 x 50 coins).
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  SaveData::Instance = std::make_unique<SaveData>();
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Level, 2);
  EXPECT_EQ(SaveData::Instance->Coins, 100 + 150);
}

TEST_F(CornerShopPlaythroughTest, ThePlayerStartsAtTheLevelsStartPoint) {
  StartInGamePlay();
  // The spawn marker is gone once the player stands on it: where it is comes from the level's
  // file (its parents there are not moved).
  std::ifstream file(std::filesystem::path(THIEF_ASSETS_DIR) / "Scenes/GamePlay/Level01.json");
  const auto level = nlohmann::json::parse(file, nullptr, false);
  std::optional<glm::vec3> wanted;
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& object) {
    if (object.value("name", "") == "PlayerStart") {
      const auto& p = object.at("position");
      wanted = glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) find(child);
  };
  for (const auto& object : level.value("objects", nlohmann::json::array())) find(object);
  ASSERT_TRUE(wanted);
  // The briefing's button takes taps once the scene's fade has gone.
  bool started = false;
  for (int frame = 0; frame < 600 && !started; ++frame) started = Tap("StartButton");
  ASSERT_TRUE(started);
  Simulate(0.5);
  Platform::GameObject* player = engine().FindWithTag(PlayerBot::kPlayerTag);
  ASSERT_TRUE(player);
  const glm::vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, wanted->x, 1e-3f);
  EXPECT_NEAR(at.z, wanted->z, 1e-3f);
  EXPECT_NEAR(at.y, wanted->y, 0.1f);  // it settles onto the yard's grass
}

TEST_F(CornerShopPlaythroughTest, StandingUpTheCrawlHoleDoesNotLetThePlayerThrough) {
  StartInGamePlay();
  BotPlan plan = Plan("Level1.json");
  std::erase_if(plan.steps, [](const Bot::BotStep& step) {
    return step.kind == Bot::StepKind::Press && step.name == "Crouch";
  });
  // The dial lock takes its own time to play its sequence; every other step is cut short.
  for (Bot::BotStep& step : plan.steps) {
    if (step.kind != Bot::StepKind::Dial) step.timeout = std::min(step.timeout, 8.0);
  }
  PlayerBot bot(engine(), std::move(plan));
  ASSERT_EQ(Play(bot, 60.0), PlayerBot::Status::Failed);
  EXPECT_EQ(bot.failure(), "step 13 (walk to (4, 5.8)): timed out after 8 s");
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

// Every level won, a run that starts in the last one goes on from the main menu to the
// sandbox, not to a level after the last.
TEST_F(CornerShopPlaythroughTest, AutoplayPastTheLastLevelGoesOnToTheSandbox) {
  Boot("MainMenu");
  Simulate(2.0);
  // The hand-over the level selection makes, for the last level.
  SaveData::Instance->Level = 11;
  GameManager& game = GameManager::Instance();
  game.SessionStartScene = MirelGames::Briskwork::Generic::Scenes::LevelSelection;
  game.CurrentGameMode = MirelGames::Briskwork::Generic::GameMode::LevelMode;
  game.CurrentLevel = 10;
  Platform::SceneManager::LoadScene("GamePlay");
  Bot::Autoplay autoplay(engine());
  const double end = engine().time().unscaledTime + 900.0;
  while (autoplay.status() == Bot::Autoplay::Status::Running &&
         engine().time().unscaledTime < end) {
    engine().Frame();
  }
  EXPECT_EQ(autoplay.status(), Bot::Autoplay::Status::Finished);
  EXPECT_EQ(autoplay.levelsPlayed(), 1);
  EXPECT_TRUE(log_.Contains("Bot: level 10 played"));
  EXPECT_TRUE(log_.Contains("Bot: sandbox played"));
  EXPECT_FALSE(log_.Contains("Menus: from the main menu into the first level"));
  EXPECT_TRUE(log_.Contains("Bot: autoplay finished after 1 level(s): back on the main menu"));
}

}  // namespace
}  // namespace Thief::Testing
