// The house video at its placement in the game: booted as the program boots, against the
// reference project server on loopback with its shipped campaigns and clips. The main menu shows
// the spotlight panel with the first campaign's video, the videos follow one another, its play
// button (tapped through the UI) opens the promoted game's store page, leaving the main menu hides
// it, and the next session plays the cached videos without downloading them again.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "mediation/house_ads/tg_spotlight_ad.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/service_profile.h"
#include "platform/services/url_opener.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace Thief::Testing {
namespace {

constexpr const char* kPanel = "Tollgate/SpotlightAd (Landscape)(Clone)/Panel";

class HouseVideoTest : public GameFixture {
 protected:
  HouseVideoTest() { Platform::UrlOpener::ClearOpenedAddresses(); }
  ~HouseVideoTest() override { Platform::UrlOpener::ClearOpenedAddresses(); }

  void TearDown() override {
    if (!HasFailure() && !std::getenv("THIEF_TEST_LOG")) return;
    for (const auto& line : log_.Lines()) std::fprintf(stderr, "  | %s\n", line.text.c_str());
  }

  void Start() {
    engine().System<Platform::ServiceProfile>().Set(
        {{"consent", {{"required", true}, {"answer", "accept"}, {"answerDelay", 0.2}}},
         {"admob", {{"initLatency", 0.1}, {"appOpen", {{"latency", 0.2}, {"closeAfter", 0.5}}}}}});
    Boot();
    ASSERT_TRUE(log_.Contains("Project record fetched from server for Project ID: 37"));
  }

  TG_SpotlightAd* Panel() {
    const auto panels = engine().FindObjectsOfType<TG_SpotlightAd>(true);
    return panels.empty() ? nullptr : panels.front();
  }
  bool PanelShown() {
    const TG_SpotlightAd* panel = Panel();
    return panel && panel->gameObject().activeInHierarchy();
  }
  std::string Title() { return Panel()->GameTitle->text; }
  const Platform::RawImage& Screen() { return *Panel()->videoPlayer->targetImage; }
};
TEST_F(HouseVideoTest, TheMainMenuPlaysTheCampaignsInTurnAndThePlayButtonOpensTheStore) {
  Start();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  Simulate(1.0);
  ASSERT_TRUE(log_.Contains("Briskwork: Show Crosspromo Video Called ---------->"));
  ASSERT_TRUE(log_.Contains("MirelAds: Showing Spotlight Ad."));
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Title(), "Getaway Driver: Night Run");
  ASSERT_TRUE(Screen().runtimeTexture);
  EXPECT_EQ(Screen().runtimeTexture->width, 320);
  const std::filesystem::path cache = dataFolder_ / "mirelads";
  EXPECT_TRUE(std::filesystem::is_regular_file(cache / "41/getaway_driver.mp4"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder_ / "CampaignsData.json"));

  Simulate(2.5);
  EXPECT_TRUE(log_.Contains("MirelAds: Spotlight video complete"));
  EXPECT_EQ(Title(), "Safe Cracker Puzzles");
  EXPECT_TRUE(std::filesystem::is_regular_file(cache / "52/safe_cracker.mp4"));

  // A first start offers the day's reward over the menu: taken, the panel is in reach.
  TakeDailyReward();
  ASSERT_EQ(Title(), "Safe Cracker Puzzles");
  ASSERT_TRUE(Tap(std::string(kPanel) + "/SpotlightPlayButton"));
  EXPECT_THAT(Platform::UrlOpener::OpenedAddresses(),
              ::testing::ElementsAre(
                  "https://play.google.com/store/apps/details?id=com.nightowl.safecracker"));

  // Leaving the main menu hides the panel and stops its video.
  ASSERT_TRUE(Tap("MenuCanvas/PlayButton"));
  ASSERT_TRUE(WaitForScene("LevelSelection"));
  EXPECT_TRUE(log_.Contains("MirelAds: Hiding Spotlight Ad."));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Screen().runtimeTexture);

  // The next session shows the cached videos: nothing is downloaded again.
  Restart();
  log_.Clear();
  Start();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(1.0);
  EXPECT_TRUE(log_.Contains("MirelAds: Loading campaigns data from local storage."));
  EXPECT_TRUE(log_.Contains("MirelAds: Showing Spotlight Ad."));
  EXPECT_FALSE(log_.Contains("Downloading from CDN"));
  EXPECT_TRUE(PanelShown());
}

}  // namespace
}  // namespace Thief::Testing
