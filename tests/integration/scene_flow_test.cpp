// A player's first session, clicked through the real scene files: splash, main menu, level
// selection, player selection, loading, the first level won, the next level started; the
// settings panel opened from the main menu.

#include <cmath>
#include <filesystem>

#include <gmock/gmock.h>

#include "bot/bot_plan.h"
#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

class SceneFlowTest : public GameFixture {};

TEST_F(SceneFlowTest, FirstSessionFromSplashToTheSecondLevel) {
  Boot();
  ASSERT_EQ(ActiveScene(), "SplashScreen");
  ASSERT_TRUE(WaitForScene("MainMenu")) << "the splash did not hand over";
  ASSERT_TRUE(TakeDailyReward()) << "a first start offers the daily reward";

  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(WaitForScene("LevelSelection"));

  // A tap on an unlocked level selects it and moves on.
  ASSERT_TRUE(Tap("1"));
  ASSERT_TRUE(WaitForScene("PlayerSelection"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);

  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(WaitForScene("LoadingScreen"));
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);

  // The briefing comes first; then the bot plays the corner shop's objectives in turn, up to
  // the level-complete panel.
  auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / "Level1.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  plan->steps.pop_back();  // Next is tapped below
  {
    Bot::PlayerBot bot(engine(), std::move(plan).value());
    for (int frame = 0; frame < 60 * 120 && bot.status() == Bot::PlayerBot::Status::Running;
         ++frame) {
      engine().Frame();
    }
    ASSERT_EQ(bot.status(), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  }
  ASSERT_NE(Platform::Engine::Current().Find("LevelComplete"), nullptr)
      << "the level-complete panel is not shown";

  ASSERT_TRUE(Tap("NextButton"));
  ASSERT_TRUE(WaitForScene("LoadingScreen"));
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);

  // The save file on disk holds the unlocked level, the first daily reward (100 coins) and the
  // time reward of level 1: won with nearly all of its 2:00 left, it pays the top condition
  // (3 x 50 coins).
  SaveData::Instance = std::make_unique<SaveData>();
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Level, 2);
  EXPECT_EQ(SaveData::Instance->Coins, 100 + 150);
  ASSERT_EQ(SaveData::Instance->PlayersData.size(), 3u);
  EXPECT_TRUE(SaveData::Instance->PlayersData[0].isUnlocked);
  EXPECT_FALSE(SaveData::Instance->PlayersData[1].isUnlocked);
  EXPECT_TRUE(log_.Contains("Briskwork: Game save file successfully loaded from: "));
}

TEST_F(SceneFlowTest, MainMenuSettingsButtonOpensThePanelKeptFromTheSplash) {
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu"));
  TakeDailyReward();
  // Hidden until asked for, though its canvas came with the splash.
  ASSERT_EQ(engine().Find("SettingsPanel"), nullptr);

  ASSERT_TRUE(Tap("SettingsButton"));
  EXPECT_NE(engine().Find("SettingsPanel"), nullptr);
  EXPECT_FALSE(log_.Contains("Brisk_GameSettings is not present"));

  ASSERT_TRUE(Tap("DiscardButton"));
  EXPECT_EQ(engine().Find("SettingsPanel"), nullptr);
}

TEST_F(SceneFlowTest, EveryScreenLoadsWithoutDesignDataErrors) {
  Boot();
  for (const char* scene :
       {"MainMenu", "LevelSelection", "PlayerSelection", "LoadingScreen", "GamePlay"}) {
    Platform::SceneManager::LoadScene(scene);
    engine().RunFrames(3);
  }
  // No project server runs here: the game goes on with its shipped settings and retries.
  const std::string offline = "Briskwork: Failed to fetch project data from server:";
  for (const auto& line : log_.Lines()) {
    if (line.text.rfind(offline, 0) == 0) continue;
    EXPECT_NE(line.level, Platform::LogLevel::Error) << line.text;
  }
}

// Each loading screen shows the next tip, also across sessions, and a damaged counter in the
// preferences still shows one of them.
TEST_F(SceneFlowTest, TheLoadingScreenGoesThroughItsTips) {
  const auto shownTip = [&] {
    Platform::GameObject* tip = engine().Find("Tip");
    const auto* text = tip ? tip->GetComponent<Platform::Text>() : nullptr;
    return text ? text->text : std::string("(no tip)");
  };
  std::vector<std::string> seen;
  for (int session = 0; session < 3; ++session) {
    if (session > 0) Restart();
    Boot("LoadingScreen");
    seen.push_back(shownTip());
  }
  EXPECT_THAT(seen[0], ::testing::StartsWith("Tip: "));
  EXPECT_NE(seen[1], seen[0]);
  EXPECT_NE(seen[2], seen[1]);
  EXPECT_NE(seen[2], seen[0]);

  engine().preferences().SetInt("LoadingTip", -7);
  Restart();
  Boot("LoadingScreen");
  EXPECT_THAT(shownTip(), ::testing::StartsWith("Tip: "));
}

// The thief on the selection screen is a figure of parts that its animator keeps alive: the
// head turns as it looks about.
TEST_F(SceneFlowTest, TheShownThiefIsAFigureThatLooksAbout) {
  Boot("PlayerSelection");
  Simulate(0.5);
  Platform::GameObject* thief = engine().Find("Shadow");
  ASSERT_TRUE(thief && thief->activeInHierarchy());
  EXPECT_GE(thief->GetComponentsInChildren<Platform::ShapeRenderer>().size(), 15u);
  Platform::Transform* neck = thief->transform().Find("Hips/Chest/Neck");
  ASSERT_TRUE(neck) << "no jointed figure";
  const glm::quat before = neck->localRotation;
  Simulate(0.7);
  // Unit quaternions: a dot product below 1 means the head turned.
  EXPECT_LT(std::abs(glm::dot(before, neck->localRotation)), 0.9999f) << "the head does not move";
}

}  // namespace
}  // namespace Thief::Testing
