// The house video through the core, on the shipped spotlight prefab and campaign clips served by
// the reference project server: the core starts the house-ad module with the server's campaigns,
// reports it ready, shows it, the video plays to its end and the next campaign follows, the play
// button opens the store page (and nothing but a store page), hiding stops it, and a removed-ads
// purchase stops new shows.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../platform/web/web_test_support.h"
#include "../core/mediation_fixture.h"
#include "framework/facades/ads_manager.h"
#include "mediation/house_ads/tg_mirelads.h"
#include "mediation/house_ads/tg_spotlight_ad.h"
#include "platform/platform_types.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace TollgateTesting {
namespace {

using MirelGames::Shared::CampaignData;

// Each test builds its own core with CoreWith or MakeCore, moves time forward with Simulate and
// then reads the panel, the log and three event counters. The events and the list of opened
// addresses are static, so both ends of the fixture clear them. The constructor's handlers capture
// this fixture and count into its fields. The assets must be in place before a core starts,
// because the panel comes from the copied prefab.
class SpotlightTest : public MediationTest {
 protected:
  SpotlightTest() {
    Platform::RegisterPlatformTypes();
    // The shipped assets are copied into the engine's own assets folder, so a test runs on the
    // real prefab without touching the source tree.
    const auto from =
        std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/MirelGames/Tollgate/MirelAds";
    const auto to = engine().assetsFolder() / "Resources/MirelGames/Tollgate/MirelAds";
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    Platform::UrlOpener::ClearOpenedAddresses();
    // Handlers left on these static events by other code would also run in this test, so they are
    // dropped before the counters are attached.
    for (Platform::Event<>* event :
         {&Tollgate::OnSpotlightAdLoadSuccessEvent, &Tollgate::OnSpotlightAdShownEvent,
          &Tollgate::OnSpotlightAdHideEvent}) {
      event->Clear();
    }
    Tollgate::OnSpotlightAdLoadSuccessEvent.Add([this] { ++loaded_; });
    Tollgate::OnSpotlightAdShownEvent.Add([this] { ++shown_; });
    Tollgate::OnSpotlightAdHideEvent.Add([this] { ++hidden_; });
  }
  ~SpotlightTest() override {
    Platform::UrlOpener::ClearOpenedAddresses();
    // The lambdas hold a pointer to this fixture. Leaving them on the static events would let a
    // later raise write into a destroyed object.
    Tollgate::OnSpotlightAdLoadSuccessEvent.Clear();
    Tollgate::OnSpotlightAdShownEvent.Clear();
    Tollgate::OnSpotlightAdHideEvent.Clear();
  }

  // Takes the clip's bare file name and puts the local server's address before it. The store
  // address goes in unchanged, because it is what the play button hands on.
  CampaignData Campaign(std::int32_t id, const std::string& name, const std::string& video,
                        std::string store) {
    CampaignData campaign;
    campaign.ProjectId = id;
    campaign.ProjectName = name;
    campaign.DownloadURL = std::move(store);
    campaign.VideoURL = server_.baseUrl() + "/videos/" + video;
    return campaign;
  }
  // The core started with these campaigns, the first video downloaded.
  Tollgate& CoreWith(std::vector<CampaignData> campaigns) {
    Tollgate& core = MakeCore();
    core.Initialize(std::nullopt, std::move(campaigns));
    Simulate(3.0);
    return core;
  }
  // Gives null when the core has no module or the module has no panel, so tests can ask about a
  // core that never made either.
  TG_SpotlightAd* Panel(Tollgate& core) {
    TG_MirelAds* module = core._MirelAds.Get();
    return module ? module->_SpotlightAd.Get() : nullptr;
  }
  // Tests the active state through the parents too, so a panel under a disabled object counts as
  // hidden.
  bool PanelShown(Tollgate& core) {
    TG_SpotlightAd* panel = Panel(core);
    return panel && panel->gameObject().activeInHierarchy();
  }

  WebTesting::LocalProjectServer server_;
  // The counts run over the whole test and are never reset, so each expectation below is a running
  // total.
  int loaded_ = 0;
  int shown_ = 0;
  int hidden_ = 0;
};

// With two campaigns the order is 41, 52, 41. Half a second after the first show, loaded_ is
// already 2 while shown_ is still 1, because the next campaign is prepared while the current video
// plays.
TEST_F(SpotlightTest, ShowsEachCampaignInTurnChainingAtTheEndOfEachVideo) {
  Tollgate& core = CoreWith(
      {Campaign(41, "Getaway Driver", "getaway_driver.mp4",
                "https://play.google.com/store/apps/details?id=getaway"),
       Campaign(52, "Safe Cracker", "safe_cracker.mp4", "market://details?id=safecracker")});
  // Asserted rather than expected, because the steps that follow need the module and its panel.
  ASSERT_TRUE(core._MirelAds);
  EXPECT_EQ(loaded_, 1);
  EXPECT_TRUE(core.IsSpotlightAdAvailable());

  core.ShowSpotlightAd();
  ASSERT_TRUE(PanelShown(core));
  TG_SpotlightAd& panel = *Panel(core);
  EXPECT_EQ(panel.GameTitle->text, "Getaway Driver");
  EXPECT_EQ(shown_, 1);
  Platform::VideoPlayer& player = *panel.videoPlayer;
  EXPECT_TRUE(player.isPlaying());
  // The player is given a file below the data folder, in the folder named after the campaign's id,
  // and not the server's address.
  EXPECT_EQ(player.url, (engine().dataFolder() / "mirelads/41/getaway_driver.mp4").string());
  Simulate(0.5);
  Platform::RawImage& screen = *player.targetImage;
  ASSERT_TRUE(screen.runtimeTexture);
  EXPECT_EQ(screen.runtimeTexture->width, 320);

  // The next campaign was prepared at once; at the end of the first video it follows.
  EXPECT_EQ(loaded_, 2);
  // This brings the time since the show to 3.5 seconds, which is past the end of the first video
  // and still within the second.
  Simulate(3.0);
  EXPECT_TRUE(Logged("MirelAds: Spotlight video complete"));
  EXPECT_EQ(panel.GameTitle->text, "Safe Cracker");
  EXPECT_EQ(shown_, 2);
  EXPECT_TRUE(player.isPlaying());

  panel.PlayButton->onClick.Invoke();
  EXPECT_THAT(Platform::UrlOpener::OpenedAddresses(),
              ::testing::ElementsAre("market://details?id=safecracker"));

  // And back to the first, from disk: no third download.
  Simulate(3.5);
  EXPECT_EQ(panel.GameTitle->text, "Getaway Driver");
  // One download for 41 and one for 52. The second showing of 41 finds its file and adds no
  // message.
  EXPECT_EQ(Count("[Info] MirelAds: Video file not found. Downloading from CDN."), 2);

  // Hiding must also stop the player and release its frame texture, not just switch the panel off.
  core.HideSpotlightAd();
  EXPECT_FALSE(PanelShown(core));
  EXPECT_EQ(hidden_, 1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(screen.runtimeTexture);
}

// Each address has a scheme the button must refuse, including plain http to a real store host. The
// data folder outlives each core, so from the second pass on campaign 41 is already on disk and
// its new store address has to come through the merge with the server's list.
TEST_F(SpotlightTest, APlayButtonLeadsOnlyToAStorePage) {
  for (const char* store : {"javascript:alert(document.cookie)", "file:///etc/passwd",
                            "intent://x#Intent;end", "http://play.google.com/store"}) {
    SCOPED_TRACE(store);
    Tollgate& core = CoreWith({Campaign(41, "Getaway Driver", "getaway_driver.mp4", store)});
    core.ShowSpotlightAd();
    ASSERT_TRUE(PanelShown(core));
    // Without this, the refusal logged in an earlier pass could satisfy the check below.
    log_.Clear();
    Panel(core)->PlayButton->onClick.Invoke();
    EXPECT_TRUE(Platform::UrlOpener::OpenedAddresses().empty());
    EXPECT_TRUE(Logged("only https addresses and store links are opened"));
    // The old core is removed and the engine stepped once, so the next address is tried on a core
    // of its own.
    engine().Destroy(core.gameObject());
    Step();
  }
}

TEST_F(SpotlightTest, WithAdsRemovedNothingNewIsPreparedOrShownButAShownPanelStays) {
  // A new object replaces the static save, so the purchase made below starts from a fresh state.
  Briskwork::Controllers::SaveData::Instance = std::make_unique<Briskwork::Controllers::SaveData>();
  Tollgate& core =
      CoreWith({Campaign(41, "Getaway Driver", "getaway_driver.mp4", "https://a.example/"),
                Campaign(52, "Safe Cracker", "safe_cracker.mp4", "https://b.example/")});
  core.ShowSpotlightAd();
  Simulate(0.5);
  ASSERT_TRUE(PanelShown(core));
  // The second campaign is ready before the purchase. If nothing follows the first video, the
  // reason is therefore the purchase and not a missing clip.
  ASSERT_EQ(loaded_, 2);

  MirelGames::Briskwork::AdsManager::PermenantRemoveAds();
  log_.Clear();
  Simulate(3.0);  // the video ends; nothing follows it
  EXPECT_TRUE(PanelShown(core));
  EXPECT_EQ(Panel(core)->GameTitle->text, "Getaway Driver");
  EXPECT_EQ(shown_, 1);
  core.ShowSpotlightAd();
  EXPECT_TRUE(Logged("Tollgate: Cannot show spotlight ad: Ads State (True | Ads Removed (True)"));
  EXPECT_EQ(shown_, 1);
  core._MirelAds->ShowSpotlightAd();  // the module's own check, without the core's
  EXPECT_EQ(shown_, 1);
  // Preparing is refused as well as showing, so the load count stays at the 2 reached before the
  // purchase.
  core._MirelAds->RequestSpotlightAd();
  EXPECT_EQ(loaded_, 2);

  // The purchase must not block hiding, or a panel that was open at that moment could not be
  // closed.
  core.HideSpotlightAd();
  EXPECT_FALSE(PanelShown(core));
  EXPECT_EQ(hidden_, 1);
}

TEST_F(SpotlightTest, AnEmptyCampaignListShowsNothing) {
  Tollgate& core = CoreWith({});
  ASSERT_TRUE(core._MirelAds);
  EXPECT_FALSE(core.IsSpotlightAdAvailable());
  // Both ways in are tried, the core's and the module's, since each makes its own checks.
  core.ShowSpotlightAd();
  core._MirelAds->ShowSpotlightAd();
  Simulate(1.0);
  EXPECT_FALSE(PanelShown(core));
  // The counters only go up, so a sum of zero means that neither event was raised.
  EXPECT_EQ(shown_ + loaded_, 0);
  EXPECT_TRUE(Logged("MirelAds: No campaigns to show."));
}

// Initialize is never called here, so the three calls have to cope with a core that has no module.
TEST_F(SpotlightTest, WithoutTheModuleTheCoreHasNoHouseVideo) {
  Tollgate& core = MakeCore();
  EXPECT_FALSE(core.IsSpotlightAdAvailable());
  core.ShowSpotlightAd();
  core.HideSpotlightAd();
  EXPECT_EQ(shown_ + hidden_ + loaded_, 0);
  EXPECT_FALSE(Logged("MirelAds:"));
}

}  // namespace
}  // namespace TollgateTesting
