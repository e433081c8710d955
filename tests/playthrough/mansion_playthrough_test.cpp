// Level 8, the mayor's mansion, and the survival courtyard, headless on the real scene files
// through the on-screen controls. The bot hacks the laptop by holding a finger on its green
// button; each way to lose level 8 (the hall camera, the lounge guard's punches, the clock) is
// played out. Survival is entered by the main menu's Survival button: the bot sits the clock
// out in the shed; a thief who stays in the open is beaten down and gets the failure panel.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "gameplay/detectors/laptop_hacking.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/npc/follow_the_person.h"
#include "level_playthrough.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;
using MirelGames::Briskwork::Generic::GameMode;
using MirelGames::Briskwork::Generic::GameState;

class MansionPlaythroughTest : public LevelPlaythrough {
 protected:
  // The main menu's Survival button, pressed by the bot's survival menus plan.
  void StartSurvival() {
    Boot("MainMenu");
    ASSERT_TRUE(WaitForScene("MainMenu"));
    PlayerBot menus(engine(), Plan("SurvivalMenus.json"));
    ASSERT_EQ(Play(menus, 90.0), PlayerBot::Status::Succeeded) << menus.failure();
    ASSERT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SurvivalMode);
    ASSERT_TRUE(engine().Find("SurvivalLevel")) << "the courtyard is not the active level";
    ASSERT_FALSE(engine().Find("Level01")) << "the levels go in survival";
  }
  // The thief's health bar (hidden, and full, until the first punch).
  float Health() {
    Platform::GameObject* bar = engine().Find("HealthBar");
    return bar ? bar->GetComponent<Platform::Image>()->fillAmount() : 1.0f;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const Platform::LogLine& l : log_.Lines()) n += l.text == line ? 1 : 0;
    return n;
  }
  bool AnyGuardHunting() {
    for (FollowThePerson* sense : engine().FindObjectsOfType<FollowThePerson>()) {
      if (sense->GetFollowThePlayer()) return true;
    }
    return false;
  }
};

TEST_F(MansionPlaythroughTest, TheBotHacksTheLaptopByHoldingItsGreenButton) {
  StartLevel(8);
  LaptopHacking* laptop = engine().Find("GreenButton")->GetComponent<LaptopHacking>();
  ASSERT_TRUE(laptop);
  const int coins = SaveData::Instance->Coins;
  bool pressedThroughTheScreen = false;
  bool won = false;
  PlayerBot bot(engine(), Plan("Level8.json"));
  const auto status = Play(bot, 120.0, [&] {
    pressedThroughTheScreen = pressedThroughTheScreen || laptop->mouseDown;
    won = won || engine().Find("LevelComplete") != nullptr;
  });
  ASSERT_EQ(status, PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_TRUE(pressedThroughTheScreen);
  EXPECT_TRUE(won);
  EXPECT_FALSE(Lost());
  EXPECT_EQ(engine().Find("HackText")->GetComponent<Platform::Text>()->text, "Laptop Hacked");
  EXPECT_GT(SaveData::Instance->Coins, coins);
  ASSERT_TRUE(WaitForScene("LoadingScreen"));
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 9);
}

TEST_F(MansionPlaythroughTest, TheHackShowsItsHintWhenLetGoAndItsResultWhenDone) {
  StartLevel(8);
  // Up to the look at the laptop, then a short hold, a release and the rest of the hold.
  BotPlan plan = Plan("Level8.json");
  plan.steps.resize(5);
  PlayerBot walk(engine(), plan);
  ASSERT_EQ(Play(walk, 60.0), PlayerBot::Status::Succeeded) << walk.failure();
  LaptopHacking* laptop = engine().Find("GreenButton")->GetComponent<LaptopHacking>();
  Platform::Text* text = engine().Find("HackText")->GetComponent<Platform::Text>();
  struct Hold {
    double seconds;
    bool done;
    const char* text;
  };
  for (const Hold& hold :
       {Hold{0.8, false, "Please Press And Hold The Green Button To Hack The Laptop."},
        Hold{1.6, true, "Laptop Hacked"}}) {
    PlayerBot press(engine(), Inline(R"({"steps": [{"holdOn": "GreenButton", "seconds": )" +
                                     std::to_string(hold.seconds) + "}]}"));
    ASSERT_EQ(Play(press, 10.0), PlayerBot::Status::Succeeded) << press.failure();
    engine().RunFrames(2);
    EXPECT_FALSE(laptop->mouseDown);
    EXPECT_EQ(laptop->missionDone, hold.done)
        << "after " << hold.seconds << " s, val " << laptop->val;
    EXPECT_EQ(text->text, hold.text);
  }
  Simulate(3.0);
  EXPECT_TRUE(engine().Find("LevelComplete"));
}

struct LossCase {
  const char* name;
  const char* steps;  // after the briefing
  double playFor;     // seconds after the steps
  bool caughtByCamera;
  bool beaten;
  bool timedOut;
};

const LossCase kLevel8Losses[] = {
    // Straight across the hall's right half, into the camera's watch.
    {"Camera", R"([{"walk": [[0, -5], [0, -2], [4.5, 0.5]], "within": 0.4}])", 4.0, true, false,
     false},
    // Round the camera into the lounge, where the guard walks.
    {"Guard", R"([{"walk": [[0, -5], [0, -2], [-2, 4.3], [4.4, 4.3], [4.4, 7.5]],
                 "within": 0.4, "timeout": 40}])",
     60.0, false, true, false},
    // Loitering in the garden until the four minutes are up.
    {"Clock", R"([{"walk": [[-6, -12]], "within": 0.5}])", 245.0, false, false, true},
};

class MansionLossTest : public MansionPlaythroughTest,
                        public ::testing::WithParamInterface<LossCase> {};

TEST_P(MansionLossTest, EachWayToLoseEndsOnTheFailurePanel) {
  const LossCase& loss = GetParam();
  StartLevel(8);
  PlayerBot bot(engine(), Inline(R"({"steps": [{"tap": "StartButton", "timeout": 90},
                                                {"wait": 0.5}]})"));
  ASSERT_EQ(Play(bot, 100.0), PlayerBot::Status::Succeeded) << bot.failure();
  PlayerBot walk(engine(), Inline(std::string(R"({"steps": )") + loss.steps + "}"));
  double alarmAt = -1.0;
  double lostAt = -1.0;
  float lowestHealth = 1.0f;
  auto watch = [&] {
    const double now = engine().time().time;
    if (alarmAt < 0 && AlarmSounding()) alarmAt = now;
    if (lostAt < 0 && Lost()) lostAt = now;
    lowestHealth = std::min(lowestHealth, Health());
  };
  Play(walk, 60.0, watch);
  const double end = engine().time().unscaledTime + loss.playFor;
  while (engine().time().unscaledTime < end && !engine().Find("RevivalPanel") &&
         !engine().Find("LevelFailed")) {
    engine().Frame();
    watch();
  }
  if (loss.timedOut) {
    ASSERT_TRUE(engine().Find("RevivalPanel")) << "the revival is offered once";
    ASSERT_TRUE(Tap("DeclineButton"));
  }
  Simulate(3.0);
  EXPECT_TRUE(Lost());
  EXPECT_TRUE(engine().Find("LevelFailed"));
  EXPECT_FALSE(engine().Find("LevelComplete"));
  EXPECT_EQ(lowestHealth == 0.0f, loss.beaten) << "health went down to " << lowestHealth;
  EXPECT_EQ(Count(" Game Loose Called"), loss.beaten ? 1 : 0);
  EXPECT_EQ(Count("Game loose is being called multiple times !"), 0);
  EXPECT_EQ(alarmAt >= 0.0, loss.caughtByCamera);
  if (loss.caughtByCamera) {
    EXPECT_NEAR(lostAt - alarmAt, 2.0, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Level8, MansionLossTest, ::testing::ValuesIn(kLevel8Losses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MansionPlaythroughTest, TheBotSitsOutTheSurvivalClockInTheShed) {
  StartSurvival();
  const int coins = SaveData::Instance->Coins;
  const int level = SaveData::Instance->Level;
  bool hunted = false;
  bool won = false;
  PlayerBot bot(engine(), Plan("Survival.json"));
  const auto status = Play(bot, 150.0, [&] {
    hunted = hunted || AnyGuardHunting();
    won = won || engine().Find("LevelComplete") != nullptr;
  });
  ASSERT_EQ(status, PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_TRUE(hunted) << "no guard ever came after the thief";
  EXPECT_TRUE(won);
  EXPECT_FALSE(Lost());
  EXPECT_EQ(Count("Demo2"), 1);
  EXPECT_EQ(SaveData::Instance->Coins, coins + 150) << "a full survival pays the top reward";
  EXPECT_EQ(SaveData::Instance->Level, level) << "surviving passes no level";
  EXPECT_TRUE(WaitForScene("MainMenu", 20.0)) << "Next after survival goes back to the menu";
}

TEST_F(MansionPlaythroughTest, AThiefCaughtInTheCourtyardGetsTheFailurePanel) {
  StartSurvival();
  ASSERT_TRUE(Tap("StartButton", 90.0));
  // The thief stands where it came in; the guards come and beat it down.
  for (int i = 0; i < 60 * 60 && !engine().Find("LevelFailed"); ++i) engine().Frame();
  Simulate(3.0);
  EXPECT_TRUE(Lost());
  EXPECT_EQ(Health(), 0.0f);
  EXPECT_TRUE(engine().Find("LevelFailed"));
  EXPECT_FALSE(engine().Find("LevelComplete"));
  EXPECT_EQ(Count("Demo2"), 0);
  // Retry plays the courtyard again.
  ASSERT_TRUE(Tap("RetryButton"));
  ASSERT_TRUE(WaitForScene("LoadingScreen"));
  ASSERT_TRUE(WaitForScene("GamePlay", 20.0));
  engine().RunFrames(5);
  EXPECT_TRUE(engine().Find("SurvivalLevel"));
  EXPECT_TRUE(engine().Find("LevelBrief")) << "the survival briefing opens the new attempt";
  EXPECT_FALSE(Lost());
}

}  // namespace
}  // namespace Thief::Testing
