// The splash screen: its wait in real time, the shorter wait after the initializer's report,
// the players' save entries, and the end of its listener when it goes.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/save_system/brisk_save_system.h"
#include "framework/scenes/brisk_splash_screen.h"
#include "platform/core/time.h"
#include "scene_flow_fixture.h"
#include "shared/brisk_initializer.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::Brisk_SaveSystem;
using Controllers::Brisk_SplashScreen;
using Controllers::PlayerData;
using Controllers::SaveData;
using Shared::Brisk_Initializer;
using ::testing::ElementsAreArray;

// Runs a splash scene in simulated time and checks when the next scene arrives, what happens to
// the players' save entries, and what the splash shows. The fixture writes the splash scene, with
// an initializer and a logo beside the splash, and a bare main menu for it to lead to. A test sets
// up settings and save data first, then writes and loads the scene, steps or simulates the engine,
// and reads the active scene, the log, the listener count or the save. The parameterised suites
// cover the waits and the sizes of the players' list.
class SplashScreenTest : public SceneFlowTest {
 protected:
  // Must run before the scene is loaded. The splash refers to its logo by the object name, so the
  // canvas child has to stay "Logo", the name the logo test also looks up.
  void WriteSplash(float waitTime) {
    WriteScene(
        "SplashScreen",
        Json::array(
            {Object("Initializer", Json::array({{{"$type", "Brisk_Initializer"}}})),
             Object("Splash", Json::array({{{"$type", "Brisk_SplashScreen"},
                                            {"NextScene", "MainMenu"},
                                            {"WaitTime", waitTime},
                                            {"BrandLogo", RefTo("Logo")}}})),
             Canvas("UI", Json::array({Object("Logo", Json::array({RectAt(0, 0, 256, 256),
                                                                   {{"$type", "RawImage"}}}))}))}));
    WriteScene("MainMenu", Json::array({Object("Menu")}));
  }
  // Dereferences the singleton, so it may be called only once a scene with an initializer has
  // loaded.
  Brisk_Initializer& initializer() { return *Brisk_Initializer::Instance; }
  // Real time when the main menu became the active scene.
  double TimeOfMainMenu() {
    return RunUntil([&] { return ActiveScene() == "MainMenu"; });
  }
};

struct WaitCase {
  const char* name;
  double timeScale;
  float waitTime;
  double initCompleteAt;  // < 0: never raised
  double mainMenuAt;      // seconds of real time after start
  // One line for the first wait, and a second when a report starts another.
  int startingLines;
};

class SplashWaitTest : public SplashScreenTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SplashWaitTest, NextSceneComesAfterTheRealTimeWaitOrSoonAfterTheInitializersReport) {
  const WaitCase& c = GetParam();
  settings().FadeTransition = false;  // the scene changes the moment the splash asks
  WriteSplash(c.waitTime);
  Load("SplashScreen");
  // At 0.01 a wait counted in game time would last 3 / 0.01 = 300 real seconds, so the paused
  // cases pass only if the splash counts unscaled time.
  Platform::Time::SetTimeScale(c.timeScale);
  if (c.initCompleteAt >= 0) {
    Simulate(c.initCompleteAt);
    // The report has to arrive while the splash is still waiting, or the case would measure
    // something else.
    ASSERT_EQ(ActiveScene(), "SplashScreen");
    initializer().OnInitComplete.Invoke();
  }
  // The arrival is noticed on a step, so two steps of slack are allowed.
  EXPECT_NEAR(TimeOfMainMenu(), c.mainMenuAt, 2 * kStep);
  EXPECT_EQ(Count("[Info] STARTING SCENE"), c.startingLines);
  EXPECT_EQ(game().SessionStartScene, Generic::Scenes::SplashScreen);
}

// With a report, the main menu is due 1.5 seconds after it: 2.0 + 1.5 = 3.5 and 2.5 + 1.5 = 4.0.
// In the last case the first wait would have ended at 3.0.
INSTANTIATE_TEST_SUITE_P(
    Waits, SplashWaitTest,
    ::testing::Values(WaitCase{"WaitTime", 1.0, 3.0f, -1.0, 3.0, 1},
                      WaitCase{"WaitTimeWhilePaused", 0.01, 3.0f, -1.0, 3.0, 1},
                      WaitCase{"ReportAfterTwoSeconds", 1.0, 5.0f, 2.0, 3.5, 2},
                      WaitCase{"ReportAfterTwoSecondsWhilePaused", 0.01, 5.0f, 2.0, 3.5, 2},
                      // The report restarts the wait, even when the first would end sooner.
                      WaitCase{"ReportReplacesTheFirstWait", 1.0, 3.0f, 2.5, 4.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashScreenTest, ListenerEndsWithTheSplashAndALateReportChangesNothing) {
  WriteSplash(3.0f);
  Load("SplashScreen");
  Step();
  EXPECT_EQ(initializer().OnInitComplete.ListenerCount(), 1u);
  EXPECT_EQ(game().OnGameInitialized.Count(), 0u);  // left once it ran

  // Leaving (the fade is running): a report now must not start another wait or load.
  RunUntil([&] { return engine().time().unscaledTime >= 3.1; });
  // At 3.1 seconds the 3 second wait is over but the fade is not: the old scene is still active
  // while the fade canvas already blocks input. The late report is raised in just this gap.
  ASSERT_EQ(ActiveScene(), "SplashScreen");
  ASSERT_TRUE(fader()->fadeCanvasGroup->blocksRaycasts);
  initializer().OnInitComplete.Invoke();
  EXPECT_EQ(Count("[Info] STARTING SCENE"), 1);

  int loads = 0;
  Platform::Subscription counting =
      Platform::SceneManager::Current().sceneLoaded.Subscribe([&](Platform::Scene&) { ++loads; });
  RunUntil([&] { return ActiveScene() == "MainMenu"; });
  // Long enough for a wrongly started wait of 1.5 seconds to end and show up as a second load.
  Simulate(3.0);
  EXPECT_EQ(loads, 1);

  // The initializer lives on; the splash's listener went with it.
  ASSERT_TRUE(Brisk_Initializer::Instance);
  EXPECT_EQ(initializer().OnInitComplete.ListenerCount(), 0u);
  initializer().OnInitComplete.Invoke();
  // Again longer than the 1.5 seconds that follow a report.
  Simulate(2.0);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Count("[Info] STARTING SCENE"), 1);
}

TEST_F(SplashScreenTest, DestroyedSplashLeavesTheInitializersEventAtOnce) {
  WriteSplash(3.0f);
  Load("SplashScreen");
  Step();
  ASSERT_EQ(initializer().OnInitComplete.ListenerCount(), 1u);
  engine().Destroy(*FindObject("Splash"));
  // No step runs between the destruction and this count, so the listener must go at once and not
  // at the end of the frame.
  EXPECT_EQ(initializer().OnInitComplete.ListenerCount(), 0u);
  initializer().OnInitComplete.Invoke();
  // Outlasts both the full 3 second wait and the shorter one after a report, so neither may
  // survive the splash.
  Simulate(4.0);
  EXPECT_EQ(ActiveScene(), "SplashScreen");
}

struct PlayersCase {
  const char* name;
  // One flag for each entry, true meaning unlocked.
  std::vector<bool> before;
  std::vector<bool> after;
};

class SplashPlayersTest : public SplashScreenTest,
                          public ::testing::WithParamInterface<PlayersCase> {};

TEST_P(SplashPlayersTest, PlayersDataIsSizedToTheSettingsAndSaved) {
  const PlayersCase& c = GetParam();
  settings().TotalPlayers = 3;
  // The entries must be in place before the scene loads, because the splash adjusts the list it
  // finds.
  SaveData::Instance = std::make_unique<SaveData>();
  for (bool unlocked : c.before) SaveData::Instance->PlayersData.emplace_back(unlocked);
  WriteSplash(3.0f);
  Load("SplashScreen");
  Step();

  std::vector<PlayerData> expected;
  for (bool unlocked : c.after) expected.emplace_back(unlocked);
  EXPECT_THAT(save().PlayersData, ElementsAreArray(expected));
  // Written: a fresh read of the file has the same entries.
  SaveData::Instance = std::make_unique<SaveData>();
  // The instance was just replaced by an empty one, so matching entries can only come from the
  // file.
  Brisk_SaveSystem::LoadProgress();
  EXPECT_THAT(save().PlayersData, ElementsAreArray(expected));
}

// The settings ask for three players. Two entries gain one locked entry, and four stay four, as
// the list is never cut. Only an empty list gets its first entry unlocked: {false, true} keeps its
// locked first player.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SplashPlayersTest,
    ::testing::Values(PlayersCase{"EmptyGetsTheFirstUnlocked", {}, {true, false, false}},
                      PlayersCase{"ShorterIsPaddedLocked", {false, true}, {false, true, false}},
                      PlayersCase{
                          "LongerIsKept", {true, false, true, true}, {true, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashScreenTest, ShowsTheBrandLogoAndTakesTheDisplaysRefreshRate) {
  const std::filesystem::path logo =
      assets() / "Resources" / "MirelGames" / "BrandLogo" / "nightowl.png";
  std::filesystem::create_directories(logo.parent_path());
  std::filesystem::copy_file(std::filesystem::path(THIEF_ASSETS_DIR) / "Resources" / "MirelGames" /
                                 "BrandLogo" / "nightowl.png",
                             logo);
  settings().ProjectData_Google.Brand = Shared::Brands::Nightowl;
  // 60000 / 1001 is about 59.94 Hz. The expected 60 needs rounding to the nearest whole number,
  // since cutting off the fraction would give 59.
  engine().display().refreshRateNumerator = 60000;
  engine().display().refreshRateDenominator = 1001;
  WriteSplash(3.0f);
  Load("SplashScreen");
  Step();
  const auto& shown = Get<Platform::RawImage>("Logo").runtimeTexture;
  ASSERT_NE(shown, nullptr);
  EXPECT_GT(shown->width, 0);
  EXPECT_EQ(engine().time().targetFrameRate, 60);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
