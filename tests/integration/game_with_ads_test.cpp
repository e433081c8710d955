// The game with its ads, on the real scene files, the reference project server on loopback and
// the simulated outside services: the project record fetched, the consent form first, an app-open
// ad at start, interstitials at pause and at level complete, and rewarded videos that revive the
// player or unlock a level only when watched to the end.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/game_controller/brisk_game_controller.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_GameController;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;
using MirelGames::Briskwork::Generic::GameState;

class GameWithAdsTest : public GameFixture {
 protected:
  // The scripted services answer quickly, so a test spends its time in the game.
  static nlohmann::json Services(const std::string& consentAnswer) {
    return {{"consent", {{"required", true}, {"answer", consentAnswer}, {"answerDelay", 0.5}}},
            {"admob",
             {{"initLatency", 0.1},
              {"appOpen", {{"latency", 0.2}, {"closeAfter", 0.5}}},
              {"interstitial", {{"latency", 0.2}, {"closeAfter", 0.5}}},
              {"rewarded", {{"latency", 0.2}, {"videoLength", 1.0}, {"closeAfter", 0.3}}}}}};
  }

  // The player's next session.
  void NextSession() {
    Restart();
    log_.Clear();
  }

  // A failed run shows what the game said, to tell a missed ad from a missed scene.
  void TearDown() override {
    if (!HasFailure() && !std::getenv("THIEF_TEST_LOG")) return;
    for (const auto& line : log_.Lines()) std::fprintf(stderr, "  | %s\n", line.text.c_str());
  }

  // Boots the game with these scripted services.
  void Start(const nlohmann::json& services) {
    engine().System<Platform::ServiceProfile>().Set(services);
    Boot();
    ASSERT_TRUE(log_.Contains("Project record fetched from server for Project ID: 37"));
  }

  std::vector<Platform::ServiceCall> Calls(const std::string& service,
                                           const std::string& name = {}) {
    return engine().System<Platform::ServiceCallLog>().CallsTo(service, name);
  }
  // The full-screen ads shown so far, by format ("appOpen", "interstitial", "rewarded").
  std::vector<std::string> Shown() {
    std::vector<std::string> formats;
    for (const auto& call : Calls("admob", "Show")) formats.push_back(call.Arg("format"));
    return formats;
  }
  bool Active(const std::string& name) {
    Platform::GameObject* object = Platform::Engine::Current().Find(name);
    return object && object->activeInHierarchy();
  }

  // From the splash to the briefing of level 1.
  void PlayToTheFirstLevel() {
    ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
    TakeDailyReward();
    ASSERT_TRUE(Tap("PlayButton"));
    ASSERT_TRUE(WaitForScene("LevelSelection"));
    ASSERT_TRUE(Tap("1"));
    ASSERT_TRUE(WaitForScene("PlayerSelection"));
    ASSERT_TRUE(Tap("PlayButton"));
    ASSERT_TRUE(WaitForScene("GamePlay", 30.0));
    Simulate(2.0);  // an interstitial of the screens on the way has closed
  }

  Brisk_GameController& Controller() {
    return *Platform::Engine::Current()
                .FindWithTag("GameController")
                ->GetComponent<Brisk_GameController>();
  }
};

TEST_F(GameWithAdsTest, ConsentComesFirstThenAnAppOpenAdAndAReturningPlayerIsNotAskedAgain) {
  Start(Services("accept"));
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();
  const auto answers = Calls("consent", "Answer");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Arg("answer"), "accept");
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front(), "appOpen");
  // The app-open ad was requested only after the answer, and with consent.
  const auto appOpenLoads = Calls("admob", "LoadAppOpenAd");
  ASSERT_FALSE(appOpenLoads.empty());
  EXPECT_EQ(appOpenLoads.front().Arg("npa"), "0");

  // Next session: nobody answers a form, so the start goes on only if none is shown.
  NextSession();
  Start(Services("wait"));
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();
  EXPECT_TRUE(Calls("consent", "Answer").empty());
  EXPECT_FALSE(Active("ConsentForm"));
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front(), "appOpen");
}

TEST_F(GameWithAdsTest, TheConsentFormWaitsForAPersonAcrossTheSceneChange) {
  Start(Services("wait"));
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  ASSERT_TRUE(Active("ConsentForm"));
  EXPECT_TRUE(Calls("admob", "Initialize").empty()) << "the networks wait for the answer";
  ASSERT_TRUE(Tap("ConsentAcceptButton"));
  Simulate(2.0);
  EXPECT_FALSE(Active("ConsentForm"));
  EXPECT_EQ(Calls("admob", "Initialize").size(), 1u);
}

TEST_F(GameWithAdsTest, ARefusalReachesTheAdNetworkAsNoConsent) {
  Start(Services("reject"));
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();
  const auto loads = Calls("admob", "LoadAppOpenAd");
  ASSERT_FALSE(loads.empty());
  for (const auto& load : loads) EXPECT_EQ(load.Arg("npa"), "1");
}

TEST_F(GameWithAdsTest, InterstitialsShowAtPauseAndAtLevelComplete) {
  Start(Services("accept"));
  PlayToTheFirstLevel();
  ASSERT_TRUE(Tap("StartButton"));
  const std::size_t before = Shown().size();

  ASSERT_TRUE(Tap("PauseButton"));
  Simulate(1.0);
  ASSERT_EQ(Shown().size(), before + 1);
  EXPECT_EQ(Shown().back(), "interstitial");
  ASSERT_TRUE(Tap("ResumeButton"));
  Simulate(1.0);  // the next interstitial has loaded

  GameManager& game = GameManager::Instance();
  while (game.Objectives > 0) game.ObjectiveComplete();
  Simulate(4.0);  // the win delay and the panel
  ASSERT_TRUE(Active("LevelComplete"));
  ASSERT_EQ(Shown().size(), before + 2);
  EXPECT_EQ(Shown().back(), "interstitial");
}

struct RewardCase {
  const char* name;
  const char* watch;  // the simulated user: "full" or "early"
  bool granted;
};

class RewardedVideoTest : public GameWithAdsTest, public ::testing::WithParamInterface<RewardCase> {
 protected:
  nlohmann::json WatchingServices() {
    nlohmann::json services = Services("accept");
    services["admob"]["rewarded"]["watch"] = GetParam().watch;
    services["admob"]["rewarded"]["closeEarlyAfter"] = 0.5;
    return services;
  }
};

TEST_P(RewardedVideoTest, TheRevivalIsGrantedOnlyForAVideoWatchedToTheEnd) {
  Start(WatchingServices());
  PlayToTheFirstLevel();
  ASSERT_TRUE(Tap("StartButton"));
  Brisk_GameController& controller = Controller();
  while (controller.LevelTime > 0) Simulate(1.0);  // the countdown runs out
  Simulate(0.5);
  ASSERT_TRUE(Active("RevivalPanel"));
  const Platform::Text& timer = *controller.Interface.TimerText->GetComponent<Platform::Text>();
  ASSERT_EQ(timer.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "the last seconds are red";

  ASSERT_TRUE(Tap("WatchVideoButton"));
  Simulate(3.0);
  ASSERT_EQ(Shown().back(), "rewarded");
  GameManager& game = GameManager::Instance();
  if (GetParam().granted) {
    // The countdown went on for a moment after the resume.
    const int revival = controller.revivalminutetime * 60 + controller.revivalSecondtime;
    EXPECT_LE(controller.LevelTime, revival);
    EXPECT_GE(controller.LevelTime, revival - 3);
    EXPECT_GT(controller.LevelTime, 0);
    EXPECT_FALSE(Active("RevivalPanel"));
    EXPECT_EQ(game.CurrentGameState, GameState::GameResumed);
    EXPECT_EQ(timer.color, glm::vec4(1.0f)) << "the revival time is shown in white";
  } else {
    EXPECT_LE(controller.LevelTime, 0);
    ASSERT_TRUE(Active("RevivalPanel")) << "the offer stays open after a video closed early";
    ASSERT_TRUE(Tap("DeclineButton"));
    Simulate(3.0);
    EXPECT_TRUE(Active("LevelFailed"));
  }
}

TEST_P(RewardedVideoTest, ALevelIsUnlockedOnlyForAVideoWatchedToTheEnd) {
  Start(WatchingServices());
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();
  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(WaitForScene("LevelSelection"));
  Simulate(2.0);  // the screen's interstitial has closed and a video has loaded
  ASSERT_EQ(SaveData::Instance->Level, 1);

  ASSERT_TRUE(Tap("2"));  // the first locked level offers a video
  Simulate(3.0);
  ASSERT_EQ(Shown().back(), "rewarded");
  EXPECT_EQ(SaveData::Instance->Level, GetParam().granted ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Watching, RewardedVideoTest,
                         ::testing::Values(RewardCase{"ToTheEnd", "full", true},
                                           RewardCase{"ClosedEarly", "early", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Thief::Testing
