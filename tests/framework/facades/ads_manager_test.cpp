// The ads facade's rules: placements, the advertisements switch, ad removal and a missing or
// unready mediation core, checked against a recording core.

#include <functional>
#include <string>
#include <vector>

#include "../framework_fixture.h"
#include "fake_mediation_core.h"
#include "framework/facades/ads_manager.h"
#include "framework/save_system/brisk_save_system.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Settings::AdPlacements;
using Shared::Networks;
using Shared::PlacementNames;

// LevelComplete is defined and used, PauseScreen is defined but not used, and other placements
// such as MainMenu are left undefined, which gives ShowAds its three kinds of placement.
class AdsManagerTest : public FrameworkTest {
 protected:
  AdsManagerTest() {
    settings().EnableAdvertisements = true;
    settings().AdPlacement = {AdPlacements(true, PlacementNames::LevelComplete, Networks::AUTO),
                              AdPlacements(false, PlacementNames::PauseScreen, Networks::ADMOB)};
    game().InitializeGame();  // the save record
    // Drops the lines written during set-up, because several tests compare the whole log and not
    // just a single line.
    log_.Clear();
  }
  // As a member of the derived fixture it is constructed after FrameworkTest has registered
  // nullptr, so its own registration holds during the test. It is destroyed before the engine goes
  // down.
  FakeMediationCore core_;
};

TEST_F(AdsManagerTest, ShowAdsChecksThePlacementAndTheSwitches) {
  struct Case {
    const char* name;
    PlacementNames placement;
    bool adsEnabled;
    // False stands for an undefined placement. A placement that is not used, or ads switched off
    // for the project, still gives true although nothing is shown.
    bool expectedResult;
    std::string expectedLine;
    std::vector<std::string> expectedCalls;
  };
  const std::vector<Case> cases = {
      {"no such placement",
       PlacementNames::MainMenu,
       true,
       false,
       "[Info] Briskwork: Placement not defined for MainMenu in BriskSettings !",
       {}},
      {"placement not used",
       PlacementNames::PauseScreen,
       true,
       true,
       "[Info] Briskwork: Ads are turned off for this Placement !",
       {}},
      {"ads switched off",
       PlacementNames::LevelComplete,
       false,
       true,
       "[Info] Briskwork: Ads are turned off for this Project !",
       {}},
      {"shown",
       PlacementNames::LevelComplete,
       true,
       true,
       "[Info] Briskwork: Show Advertisement Called ----------> Placement Name : LevelComplete",
       {"ShowInterstitial LevelComplete AUTO 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    // The core keeps adding to its list, so a call left from the previous case would fail the
    // comparison below.
    core_.calls.clear();
    settings().EnableAdvertisements = c.adsEnabled;
    EXPECT_EQ(AdsManager::ShowAds(c.placement), c.expectedResult);
    // Comparing the complete log also proves that a refused request writes one line and does not
    // go on to the next check.
    EXPECT_EQ(Lines(), std::vector<std::string>{c.expectedLine});
    EXPECT_EQ(core_.calls, c.expectedCalls);
  }
}

TEST_F(AdsManagerTest, BannersAndMrecsAreForwardedWithTheirLines) {
  AdsManager::ShowBanner();
  AdsManager::HideBanner();
  AdsManager::ShowMRECBanner();
  AdsManager::HideMRECBanner();
  // The callers pass no index; the 0 after the two show calls is what the facade hands to the
  // core.
  EXPECT_EQ(core_.calls, (std::vector<std::string>{"ShowBanner 0", "HideBanner", "ShowMRECBanner 0",
                                                   "HideMRECBanner"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "[Info] Briskwork: Show Banner Called ----------> Default",
                         "[Info] Briskwork: Hide Banner Called ---------->",
                         "[Info] Briskwork: Show MREC Banner Called ----------> Placement Name : "
                         "Default",
                         "[Info] Briskwork: Hide MREC Banner Called ---------->"}));
}

TEST_F(AdsManagerTest, AfterRemovingAdsOnlyRewardedVideosAreStillOffered) {
  AdsManager::PermenantRemoveAds();
  EXPECT_TRUE(save().RemoveAds);
  // Setting the flag is not enough: a banner may be on screen at that moment, so the removal hides
  // it at once.
  EXPECT_EQ(core_.calls, std::vector<std::string>{"HideBanner"});
  // The removal is in the file.
  Controllers::SaveData::Instance.reset();
  // The record in memory was dropped above, so a flag that is set after loading must come from the
  // file.
  Controllers::Brisk_SaveSystem::LoadProgress();
  EXPECT_TRUE(save().RemoveAds);

  core_.calls.clear();
  // The result stays true after the removal, so a caller can't tell from it whether an ad was
  // shown. The list checked below has no interstitial in it.
  EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::LevelComplete));
  AdsManager::ShowAdvertisement(PlacementNames::LevelComplete, Networks::ADMOB);
  AdsManager::ShowBanner();
  AdsManager::ShowMRECBanner();
  EXPECT_TRUE(AdsManager::IsRewardVideoAvailable());
  AdsManager::ShowRewardedVideo("PauseScreen");
  AdsManager::HideMRECBanner();
  // Neither ShowAds, ShowAdvertisement nor the two banner requests left a call. Hiding the MREC
  // banner still passes through, so one that is already visible can be taken away.
  EXPECT_EQ(core_.calls,
            (std::vector<std::string>{"IsRewardedVideoAvailable 0",
                                      "ShowRewardedVideo PauseScreen 0", "HideMRECBanner"}));
  // The log line says Generic although the core received PauseScreen as the placement name.
  EXPECT_EQ(Count("[Info] Briskwork: Rewarded Video Called ----------> Generic"), 1);
}

TEST_F(AdsManagerTest, TheSpotlightVideoNeedsCrossPromotion) {
  // With the switch off, both showing and hiding stop before the core; with it on, each is
  // forwarded and logged.
  settings().EnableCrossPromo = false;
  AdsManager::ShowSpotlightVideo();
  AdsManager::HideSpotlightVideo();
  EXPECT_TRUE(core_.calls.empty());
  settings().EnableCrossPromo = true;
  AdsManager::ShowSpotlightVideo();
  AdsManager::HideSpotlightVideo();
  EXPECT_EQ(core_.calls, (std::vector<std::string>{"ShowSpotlightAd", "HideSpotlightAd"}));
  EXPECT_EQ(Count("[Info] Briskwork: Show Crosspromo Video Called ---------->"), 1);
  EXPECT_EQ(Count("[Info] Briskwork: Hide Crosspromo Video Called ---------->"), 1);
}

// Pausing and resuming skip the readiness check that holds back the banner and rewarded requests
// in the next test, and they write no line.
TEST_F(AdsManagerTest, BackgroundAdsArePausedAndResumedEvenBeforeInitialisation) {
  core_.initialized = false;
  AdsManager::PauseBackgroundAds();
  AdsManager::ResumeBackgroundAds();
  EXPECT_EQ(core_.calls, (std::vector<std::string>{"PauseBackgroundAds", "ResumeBackgroundAds"}));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AdsManagerTest, AnUninitialisedCoreIsNotAvailable) {
  core_.initialized = false;
  EXPECT_FALSE(AdsManager::IsTGAvailable());
  AdsManager::ShowBanner();
  AdsManager::ShowRewardedVideo("FreeCoins");
  EXPECT_TRUE(core_.calls.empty());
  // One warning each from IsTGAvailable, ShowBanner and ShowRewardedVideo. A registered but
  // unready core gives this warning, while a missing core gives the Tollgate info line tested
  // below.
  EXPECT_EQ(Count("[Warning] Briskwork: Instance Not Available !"), 3);
}

using AdsWithoutCoreTest = FrameworkTest;

TEST_F(AdsWithoutCoreTest, EveryRequestLogsThatNoInstanceIsAvailable) {
  settings().EnableAdvertisements = true;
  // A used placement with ads switched on, so that ShowAds can't end early with a line about the
  // placement or the project switch.
  settings().AdPlacement = {AdPlacements(true, PlacementNames::MainMenu, Networks::ADMOB)};
  const std::vector<std::function<void()>> requests = {
      [] { AdsManager::ShowAds(PlacementNames::MainMenu); },
      [] { AdsManager::ShowBanner(); },
      [] { AdsManager::HideBanner(); },
      [] { AdsManager::ShowMRECBanner(); },
      [] { AdsManager::HideMRECBanner(); },
      [] { AdsManager::ShowRewardedVideo("FreeCoins"); },
      [] { AdsManager::ShowSpotlightVideo(); },
  };
  for (const auto& request : requests) {
    log_.Clear();
    request();
    EXPECT_EQ(Lines(), std::vector<std::string>{"[Info] Tollgate: Instance Not Available !"});
  }
  log_.Clear();
  // The availability query and the pause request stay silent without a core, unlike the requests
  // in the list above.
  EXPECT_FALSE(AdsManager::IsRewardVideoAvailable());
  AdsManager::PauseBackgroundAds();
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
