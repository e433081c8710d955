// Level 5, the art collector's gallery, headless on the real scene files through the on-screen
// controls: the bot sprays the hall camera blind and takes the painting; walking into the
// camera's cone instead loses the level two seconds later with the alarm sounding; so does
// letting the clock run out and declining the revival.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "gameplay/detectors/security_camera_detector.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "level_playthrough.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/minimap/minimap_item.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Generic::GameState;

class ArtCollectorPlaythroughTest : public LevelPlaythrough {};

TEST_F(ArtCollectorPlaythroughTest, TheBotBlindsTheCameraAndTakesThePainting) {
  StartLevel(5);
  bool alarm = false;
  bool won = false;
  PlayerBot bot(engine(), Plan("Level5.json"));
  const auto status = Play(bot, 90.0, [&] {
    alarm = alarm || AlarmSounding();
    won = won || engine().Find("LevelComplete") != nullptr;
  });
  ASSERT_EQ(status, PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_TRUE(won);
  EXPECT_FALSE(alarm) << "the blinded camera never saw the thief";
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 6);
}

TEST_F(ArtCollectorPlaythroughTest, TheMinimapGuidesToTheSpraySpotThenToThePainting) {
  StartLevel(5);
  Platform::GameObject* map = engine().Find("Minimap");
  ASSERT_NE(map, nullptr);
  auto* route = map->GetComponent<Platform::MinimapRoute>();
  ASSERT_NE(map->GetComponent<Platform::MinimapRenderer>()->camera.Get(), nullptr);
  EXPECT_TRUE(engine().Find("SpraySpot")->GetComponent<Platform::MinimapItem>()->enabled());
  // The destinations the route leads to, in turn, each reached over the mesh.
  std::vector<std::string> destinations;
  PlayerBot bot(engine(), Plan("Level5.json"));
  Play(bot, 90.0, [&] {
    const Platform::Transform* goal = route->destinationPoint.Get();
    if (!goal || route->points().empty()) return;
    const std::string& name = goal->gameObject().name;
    if (destinations.empty() || destinations.back() != name) destinations.push_back(name);
    const glm::vec3 end = route->points().back();
    EXPECT_LT(glm::length(glm::vec2(end.x - goal->position().x, end.z - goal->position().z)), 1.5f)
        << name;
  });
  EXPECT_EQ(bot.status(), PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_EQ(destinations, (std::vector<std::string>{"SpraySpot", "Painting"}));
}

TEST_F(ArtCollectorPlaythroughTest, WalkingIntoTheConeLosesTheLevelTwoSecondsLater) {
  StartLevel(5);
  // Straight for the painting, past the camera it never sprayed.
  auto walk = Bot::ParseBotPlan(
      R"({"name": "careless", "steps": [{"tap": "StartButton", "timeout": 90}, {"wait": 0.5},
          {"walk": [[-3, -5], [-3, -1.5], [-3, 3], [0, 7.7]],
          "within": 0.3, "timeout": 20}]})",
      "careless.json");
  ASSERT_TRUE(walk.ok()) << walk.error();
  double alarmAt = -1.0;
  double lostAt = -1.0;
  auto watch = [&] {
    const double now = engine().time().time;
    if (alarmAt < 0 && AlarmSounding()) alarmAt = now;
    if (lostAt < 0 && GameManager::Instance().CurrentGameState == GameState::GameLoose) {
      lostAt = now;
    }
  };
  PlayerBot bot(engine(), std::move(walk).value());
  Play(bot, 60.0, watch);
  // The thief stands where the walk ended while the alarm runs its course.
  for (int frame = 0; frame < 64 * 3; ++frame) {
    engine().Frame();
    watch();
  }
  ASSERT_GE(alarmAt, 0.0) << "the camera never saw the thief";
  ASSERT_GE(lostAt, 0.0);
  EXPECT_NEAR(lostAt - alarmAt, 2.0, 0.05);
  auto* cone = engine().Find("CameraCone")->GetComponent<Platform::ShapeRenderer>();
  EXPECT_EQ(cone->color, SecurityCameraDetector::kAlarmedColor);
  Simulate(2.0);
  EXPECT_TRUE(engine().Find("LevelFailed"));
  EXPECT_FALSE(AlarmSounding());
}

TEST_F(ArtCollectorPlaythroughTest, TheClockRunningOutWithTheRevivalDeclinedLosesTheLevel) {
  StartLevel(5);
  // The thief blinds the camera and then dawdles until the three minutes are up.
  PlayerBot bot(engine(), Prefix(Plan("Level5.json"), 7));
  ASSERT_EQ(Play(bot, 30.0), PlayerBot::Status::Succeeded) << bot.failure();
  Simulate(185.0);
  ASSERT_TRUE(engine().Find("RevivalPanel")) << "the revival is offered once";
  ASSERT_TRUE(Tap("DeclineButton"));
  Simulate(2.0);
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose);
  EXPECT_TRUE(engine().Find("LevelFailed"));
}

}  // namespace
}  // namespace Thief::Testing
