// The core over both ad networks: the real AdMob and IronSource / LevelPlay adapters on the
// simulated SDKs. Which network serves each format for each priority list and fill state, the
// start-up count of both networks, banners from the mediation network and MRECs from AdMob,
// and the guard against a second full-screen ad.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mediation/adapters/tg_admob.h"
#include "mediation/adapters/tg_ironsource.h"
#include "mediation_fixture.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/time.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/level_play.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/service_call_log.h"

namespace TollgateTesting {
namespace {

using Shared::Networks;
// Short names so that the priority lists and expected networks in the case tables read at a
// glance, as in {M, A} for the mediation network first and AdMob second.
constexpr Networks A = Networks::ADMOB;
constexpr Networks M = Networks::MEDIATION;

class NetworksTest : public MediationTest {
 protected:
  // A text that is easy to find in the log. The start-up test looks for the whole of it, and
  // separately for the one line that may carry its first four characters, "lp-k".
  static constexpr std::string_view kKey = "lp-key-never-logged-9d3f";

  // The base constructor has already installed the settings record, so tg() is valid here. A test
  // that wants no mediation adapter empties the key again before it calls Started.
  NetworksTest() { tg().MEDKEY_Google = std::string(kKey); }

  // Started on the priority list with the AppOpen placement off: no first-start show, every
  // format requested at once and loaded (unless the script says otherwise).
  Tollgate& Started(std::vector<Networks> priority, nlohmann::json script = {}) {
    // The list, the placements and the script are all in place before the core exists, because
    // start-up already requests ads from them.
    tg().NetworkPriority = std::move(priority);
    // This assignment replaces the whole placement list. A test that needs another placement must
    // push it after Started returns, or it is lost here.
    BriskSettings::Instance().AdPlacement = {
        Briskwork::Settings::AdPlacements(false, Shared::PlacementNames::AppOpen, Networks::AUTO)};
    // A json made from empty braces is null, so leaving out the argument keeps the services'
    // default script.
    if (!script.is_null()) Script(std::move(script));
    Tollgate& core = StartedCore();
    // StartedCore has run 3 seconds already, which makes 6 in all. Loads of ordinary latency are
    // answered by then; a load scripted to take 10 seconds is still under way.
    Simulate(3.0);
    return core;
  }
  // Null when the core was started without a mediation key, so tests that use the adapter's fields
  // check the pointer or start with the key set.
  TG_IronSource* IronSource(Tollgate& core) {
    return core.gameObject().GetComponent<TG_IronSource>();
  }
  Platform::LevelPlay& levelPlay() { return engine().System<Platform::LevelPlay>(); }
  Platform::MobileAds& admob() { return engine().System<Platform::MobileAds>(); }
  // Counts from the start of the test's engine, start-up included. A test about later calls takes
  // the count first and compares with it.
  std::size_t Calls(std::string_view service, std::string_view name) {
    return engine().System<Platform::ServiceCallLog>().CallsTo(service, name).size();
  }
  // The network whose full-screen ad is on screen, or none.
  std::optional<Networks> OnScreen() {
    // AdMob is asked first, so LevelPlay's state only decides the answer when AdMob has nothing on
    // screen.
    if (admob().ShowingAd()) return A;
    if (levelPlay().ShowingFormat()) return M;
    return std::nullopt;
  }
};

TEST_F(NetworksTest, StartUpWaitsForBothNetworksAndKeepsTheKeyOutOfTheLog) {
  Tollgate& core = Started({A, M});
  EXPECT_TRUE(core.IsInitialized());
  // One count for each network that reports ready; with two in the list the core is initialized
  // only at 2.
  EXPECT_EQ(core.networkCounter, 2);
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Network Initialized !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: AdMob Network Initialized !"), 1);
  // The text is matched as the core logs it, spelling included, so a change to the message has to
  // be made in both places.
  EXPECT_EQ(Count("[Info] Tollgate: All (2) netowrks have been initialized successfully !"), 1);
  ASSERT_NE(IronSource(core), nullptr);
  EXPECT_TRUE(IronSource(core)->isInitialized);
  EXPECT_TRUE(levelPlay().IsInitialized());
  // The full key must be nowhere in the log, while the adapter's own line shows just the beginning
  // of it. The service call log is checked too: its record of Init holds the redaction mark in
  // place of the key.
  EXPECT_FALSE(Logged(kKey));
  EXPECT_TRUE(Logged("Initializing IronSource with key: lp-k"));
  const auto init = engine().System<Platform::ServiceCallLog>().CallsTo("levelplay", "Init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].Arg("appKey"), Platform::ServiceCallLog::kRedacted);
}

// The stored consent ("ConsentState": 1 consent, 2 refusal, also after a CCPA opt-out) reaches
// the mediation network before it starts.
TEST_F(NetworksTest, TheStoredConsentReachesTheMediationNetworkAsConsentAndDoNotSell) {
  for (const int stored : {1, 2}) {
    SCOPED_TRACE(stored);
    // Stored before the core is made, since the adapter passes consent on while it starts. The
    // engine and its LevelPlay service outlive the first pass, so the second pass has to turn
    // consent from true to false and "do_not_sell" from "false" to "true".
    engine().preferences().SetInt("ConsentState", stored);
    Tollgate& core = Started({A, M});
    EXPECT_EQ(levelPlay().Consent(), stored == 1);
    EXPECT_EQ(levelPlay().MetaData("do_not_sell"), stored == 1 ? "false" : "true");
    // Removes this pass's core and runs a frame, so that the next value is read by a new core and
    // not beside the old one.
    engine().Destroy(core.gameObject());
    Step();
  }
}

TEST_F(NetworksTest, WithoutAMediationKeyTwoNetworksNeverBecomeReady) {
  // With no key the adapter is not made, so only AdMob can report ready. The list still names two
  // networks, the count stays short of 2 and the core never becomes initialized.
  tg().MEDKEY_Google = "";
  Tollgate& core = Started({A, M});
  EXPECT_EQ(IronSource(core), nullptr);
  EXPECT_FALSE(core.IsInitialized());
  EXPECT_EQ(Calls("levelplay", "Init"), 0u);
}

// Which network's ad comes up for a show at index 0, by priority list and fill.
struct WaterfallCase {
  // Becomes the suffix of the test's name, so it must be unique in the list and hold only
  // characters that GoogleTest accepts in names.
  const char* name;
  std::vector<Networks> priority;
  bool admobFills;
  bool levelPlayFills;
  std::optional<Networks> interstitial;  // none: no fill at any index
  std::optional<Networks> rewarded;
};

// NetworksTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class WaterfallTest : public NetworksTest, public ::testing::WithParamInterface<WaterfallCase> {
 protected:
  // Gives interstitial and rewarded the same fill state per network. For
  // AdMobFirstOnlyMediationFills, AdMob answers "noFill" and LevelPlay "fill" for both formats, so
  // the pass over {A, M} finds nothing at index 0 and goes on to index 1. The nested braces become
  // json objects because each inner pair starts with a string.
  nlohmann::json FillScript() const {
    const auto load = [](bool fills) { return fills ? "fill" : "noFill"; };
    const nlohmann::json admob = {{"load", load(GetParam().admobFills)}};
    const nlohmann::json levelPlay = {{"load", load(GetParam().levelPlayFills)}};
    return {{"admob", {{"interstitial", admob}, {"rewarded", admob}}},
            {"levelplay", {{"interstitial", levelPlay}, {"rewarded", levelPlay}}}};
  }
};

TEST_P(WaterfallTest, TheFirstNetworkInTheListThatHasAnAdShowsIt) {
  const WaterfallCase& c = GetParam();
  Tollgate& core = Started(c.priority, FillScript());
  ASSERT_TRUE(core.IsInitialized());

  int shown = 0;
  // Added after start-up, so it counts only what the show below causes.
  Tollgate::OnInterstitialAdShownEvent.Add([&] { ++shown; });
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  Simulate(1.0);  // the mediation network shows after its delay
  EXPECT_EQ(OnScreen(), c.interstitial);
  EXPECT_EQ(shown, c.interstitial ? 1 : 0);
  // The line comes once, when the pass has run off the end of the list; a network without an ad in
  // the middle of the list does not log it.
  EXPECT_EQ(Count("[Info] Tollgate: Interstitial Ad Failed to show: No Fill !"),
            c.interstitial ? 0 : 1);
  Simulate(6.0);  // closed, the pause lifted
  EXPECT_EQ(OnScreen(), std::nullopt);
  EXPECT_FALSE(core.pauseBackgroundAds);

  int complete = 0;
  Tollgate::OnRewardedVideoCompleteEvent.Add([&] { ++complete; });
  core.ShowRewardedVideo("FreeCoins", 0);
  Simulate(1.0);
  EXPECT_EQ(OnScreen(), c.rewarded);
  // With the second above, 8 seconds pass from the show, enough for the rewarded video to play to
  // its end and report completion.
  Simulate(7.0);
  EXPECT_EQ(complete, c.rewarded ? 1 : 0);
  EXPECT_EQ(Count("[Info] Tollgate: Rewarded Ad Failed to show: No Fill !"), c.rewarded ? 0 : 1);
}

// The cases cover both orders with both networks filling and with only the second one filling,
// then no fill at all. The lists of one entry show that only listed networks count: with {A} alone
// LevelPlay would fill, yet nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Lists, WaterfallTest,
    ::testing::Values(
        WaterfallCase{"AdMobFirstBothFill", {A, M}, true, true, A, A},
        WaterfallCase{"AdMobFirstOnlyMediationFills", {A, M}, false, true, M, M},
        WaterfallCase{"MediationFirstBothFill", {M, A}, true, true, M, M},
        WaterfallCase{"MediationFirstOnlyAdMobFills", {M, A}, true, false, A, A},
        WaterfallCase{
            "MediationFirstNeitherFills", {M, A}, false, false, std::nullopt, std::nullopt},
        WaterfallCase{"MediationAloneFills", {M}, false, true, M, M},
        WaterfallCase{
            "AdMobAloneDoesNotReachTheMediationAd", {A}, false, true, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The list puts AdMob first, yet the mediation request is logged first: interstitial requests do
// not follow the list's order, and neither network waits for the other's result.
TEST_F(NetworksTest, InterstitialsOfBothNetworksLoadSideBySideMediationFirst) {
  Started({A, M});
  const std::vector<std::string> lines = Lines();
  const auto at = [&](std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  const auto mediation = at("[Info] Tollgate: Requesting interstitial for network: MEDIATION");
  const auto admobLine = at("[Info] Tollgate: Requesting interstitial for network: ADMOB");
  // A line that was not found gets the position lines.size(). Without these two checks a missing
  // AdMob line would sit behind the mediation line and pass the order check.
  ASSERT_LT(mediation, static_cast<long>(lines.size()));
  ASSERT_LT(admobLine, static_cast<long>(lines.size()));
  EXPECT_LT(mediation, admobLine);
  EXPECT_EQ(Count("[Info] Tollgate: MEDIATION Interstitial Ad Loaded !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB Interstitial Ad Loaded !"), 1);
}

TEST_F(NetworksTest, ARewardedPassGoesOnPastAMediationEntryWithoutItsAdapter) {
  tg().MEDKEY_Google = "";
  Tollgate& core = Started({M, A});
  ASSERT_EQ(IronSource(core), nullptr);
  // Start-up never completes here, as the mediation entry has no adapter, so it requests nothing.
  // The single lines counted below both come from this call: the pass logs the entry at index 0,
  // finds no adapter and goes on to AdMob at index 1.
  core.RequestRewarded(0);
  EXPECT_EQ(Count("[Info] Tollgate: Requesting rewarded for network: MEDIATION"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: Requesting rewarded for network: ADMOB"), 1);
  Simulate(1.5);
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB rewarded Ad Loaded !"), 1);
}

TEST_F(NetworksTest, AShowFailedMediationInterstitialCountsAsClosedAndAdsResume) {
  Tollgate& core = Started({M}, {{"levelplay", {{"interstitial", {{"show", "fail"}}}}}});
  int closed = 0;
  int shown = 0;
  Tollgate::OnInterstitialAdClosedEvent.Add([&] { ++closed; });
  Tollgate::OnInterstitialAdShownEvent.Add([&] { ++shown; });
  // Start-up has logged requests of its own, so the reload after the failed show is measured as
  // one more than this.
  const int requests = Count("[Info] Tollgate: Requesting interstitial for network: MEDIATION");
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  // The pause begins with the call, before the delayed show reaches the service. It must therefore
  // be lifted on the failure path too, or background ads would stay off.
  EXPECT_TRUE(core.pauseBackgroundAds);
  Simulate(1.0);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(closed, 1);
  // The show did reach the service once, so the close event comes from the failed show and not
  // from a missing ad.
  EXPECT_EQ(Calls("levelplay", "ShowInterstitial"), 1u);
  Simulate(2.5);
  EXPECT_FALSE(core.pauseBackgroundAds);
  EXPECT_EQ(Count("[Info] Tollgate: Requesting interstitial for network: MEDIATION"), requests + 1);
}

TEST_F(NetworksTest, ASecondShowDuringTheMediationDelayDoesNotShowTwice) {
  Tollgate& core = Started({M});
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  // Nothing is on screen yet, so a check for a visible ad would let this call through. The core
  // has to know that a show is already pending.
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  Simulate(1.0);
  EXPECT_EQ(Calls("levelplay", "ShowInterstitial"), 1u);
  // Zero failures means that the second call was stopped before the service, not turned away by
  // it.
  EXPECT_EQ(Calls("levelplay", "ShowFailed"), 0u);
  EXPECT_EQ(levelPlay().ShowingFormat(), Platform::LevelPlayFormat::Interstitial);
}

TEST_F(NetworksTest, AnInterstitialIsNotAskedForWhileAnotherFullScreenAdIsUp) {
  Tollgate& core = Started({A, M});
  core.ShowRewardedVideo("FreeCoins", 0);
  Simulate(0.5);
  ASSERT_EQ(OnScreen(), A);
  int shown = 0;
  Tollgate::OnInterstitialAdShownEvent.Add([&] { ++shown; });
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  Simulate(1.0);
  EXPECT_EQ(shown, 0);
  // The refusal comes before the network pass begins, so not even the pass's own log line is
  // written.
  EXPECT_EQ(Count("[Info] Tollgate: Showing Interstitial for network: ADMOB"), 0);
  EXPECT_EQ(Count("[Warning] Tollgate: Cannot show Interstitial ad: another full-screen ad is on "
                  "screen."),
            1);
  EXPECT_EQ(Calls("admob", "ShowFailed"), 0u);
  Simulate(8.0);  // the video ends; the next interstitial shows
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  // No time is simulated after the show: an AdMob interstitial comes up within the call, while the
  // mediation network waits for its delay.
  EXPECT_EQ(shown, 1);
}

// ---- Banner ----

TEST_F(NetworksTest, TheFirstRequestLoadsTheBannerAndShowsItAtItsPlacement) {
  tg().BannerPosition = MirelGames::Tollgate::BannerPositions::BOTTOM;
  tg().NetworkPriority = {A, M};  // both ready before the first banner request
  int loaded = 0;
  int shown = 0;
  Tollgate::OnBannerAdLoadSuccessEvent.Add([&] { ++loaded; });
  Tollgate::OnBannerAdShowEvent.Add([&] { ++shown; });
  Tollgate& core = Started({A, M});
  // With AdMob first, the start-up request ended without loading a banner. Swapping the list makes
  // index 0 the mediation network, so the one load counted below belongs to this request.
  tg().NetworkPriority = {M, A};
  core.RequestBanner(0);
  Simulate(1.5);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(core.IsBannerShowing());
  ASSERT_TRUE(levelPlay().banner());
  EXPECT_TRUE(levelPlay().banner()->visible);
  EXPECT_EQ(levelPlay().banner()->position, Platform::LevelPlayBannerPosition::BOTTOM);
  const auto load = engine().System<Platform::ServiceCallLog>().CallsTo("levelplay", "LoadBanner");
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].Arg("adaptive"), "true");
  EXPECT_EQ(load[0].Arg("customWidth"), "400");
  EXPECT_EQ(load[0].Arg("respectAndroidCutouts"), "true");
  // Shown already: a second show does nothing and says nothing.
  BriskSettings::Instance().AdPlacement.push_back(
      Briskwork::Settings::AdPlacements(true, Shared::PlacementNames::Banner, Networks::AUTO));
  // Comparing the number of lines catches any message at all from the repeated show, whatever its
  // text.
  const std::size_t lines = Lines().size();
  core.ShowBanner(0);
  EXPECT_EQ(Lines().size(), lines);
  EXPECT_EQ(shown, 1);

  int hidden = 0;
  int destroyed = 0;
  Tollgate::OnBannerAdHideEvent.Add([&] { ++hidden; });
  Tollgate::OnBannerAdDestroyEvent.Add([&] { ++destroyed; });
  core.HideBanner();
  EXPECT_FALSE(core.IsBannerShowing());
  EXPECT_FALSE(levelPlay().banner()->visible);
  core.ShowBanner(0);
  EXPECT_TRUE(levelPlay().banner()->visible);
  core.HideBanner();
  core.ShowBanner(0);
  core.DestroyBanner();
  EXPECT_FALSE(levelPlay().banner());
  EXPECT_FALSE(core.IsBannerAvailable(0));
  // Every request and show replaces the listeners: each happening is told once.
  EXPECT_EQ(hidden, 2);
  // Shows are the load, then the two after a hide, which makes 3; the show while visible adds
  // none. Destroying the visible banner raises the destroy event but no hide event, so hides stay
  // at 2.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Banner Ad Hidden !"), 2);
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Banner Ad Destroyed !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Banner Ad Displayed !"), 3);
  EXPECT_EQ(Count("[Info] Tollgate: GameAnalytics: Ad Show Event -> Ad Network : mediation | Ad "
                  "Type : Banner | Ad Placement : generic"),
            3);

  core.RequestBanner(0);
  Simulate(1.5);
  // A request after a destroy builds, loads and shows a new banner: loads go from 1 to 2 and shows
  // from 3 to 4, with no listener left over to count twice.
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(shown, 4);
  core.HideBanner();
  EXPECT_EQ(hidden, 3);
}

TEST_F(NetworksTest, AShowDuringTheBannerLoadWaitsForTheLoad) {
  Tollgate& core = Started({M}, {{"levelplay", {{"banner", {{"latency", 10.0}}}}}});
  const std::size_t loads = Calls("levelplay", "LoadBanner");
  // The banner requested at start-up takes 10 seconds and only 6 have passed, so the show below
  // meets a load in progress.
  ASSERT_TRUE(IronSource(core)->isBannerRequestInQueue);
  core.ShowBanner(0);
  EXPECT_EQ(Count("[Info] Tollgate: Banner Failed to show: No Fill !"), 0);
  EXPECT_FALSE(core.IsBannerShowing());
  Simulate(10.0);
  EXPECT_TRUE(core.IsBannerShowing());
  // The show joined the load already running; it neither started another nor reported a missing
  // fill.
  EXPECT_EQ(Calls("levelplay", "LoadBanner"), loads);
}

TEST_F(NetworksTest, ABannerWithNoFillKeepsOneWaitingRetryHoweverOftenItIsShown) {
  Tollgate& core = Started({M}, {{"levelplay", {{"banner", {{"load", "noFill"}}}}}});
  // Every screen asks for the banner; the failed passes wait on one retry.
  const int attempts = core.bannerRetryAttempt;
  const std::size_t before = Calls("levelplay", "LoadBanner");
  for (int screen = 0; screen < 20; ++screen) core.ShowBanner(0);
  EXPECT_EQ(Count("[Info] Tollgate: Banner Failed to show: No Fill !"), 20);
  // Twenty failed shows may raise the attempt by one at most. If each started its own retry, loads
  // would multiply with every screen the player opens.
  EXPECT_LE(core.bannerRetryAttempt, attempts + 1);
  // One chain of retries with growing delays: 2^3 + 2^4 + 2^5 seconds pass in 60 s at most.
  Simulate(60.0);
  EXPECT_LE(Calls("levelplay", "LoadBanner"), before + 3);
  // The lower bound shows that the shared retry is still alive and was not cancelled by the
  // repeated shows.
  EXPECT_GE(Calls("levelplay", "LoadBanner"), before + 1);
}

TEST_F(NetworksTest, ABannerFailureWithAdMobNextEndsAtTheInvalidNetwork) {
  int failed = 0;
  // Added before Started, because the first failure happens during start-up.
  Tollgate::OnBannerAdLoadFailedEvent.Add([&] { ++failed; });
  Tollgate& core = Started({M, A}, {{"levelplay", {{"banner", {{"load", "noFill"}}}}}});
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Count("[Warning] Tollgate: Invalid network value (ADMOB) for banner."), 1);
  // The failed load moves the pass on to index 1, where AdMob is no banner network. The pass ends
  // there with a warning and schedules no retry, unlike a list with the mediation network alone.
  EXPECT_EQ(core.bannerRetryAttempt, 0);
  Simulate(70.0);
  EXPECT_EQ(Calls("levelplay", "LoadBanner"), 1u);  // nothing retries by itself
  core.ShowBanner(0);                               // the no-fill step asks again later
  EXPECT_EQ(Count("[Info] Tollgate: Banner Failed to show: No Fill !"), 1);
  Simulate(2.5);
  EXPECT_EQ(Calls("levelplay", "LoadBanner"), 2u);
  Simulate(1.0);  // its answer
  EXPECT_EQ(failed, 2) << "each failed load is told once";
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Banner Ad Failed to load !"), 2);
}

TEST_F(NetworksTest, WithAdMobFirstNoBannerIsRequestedOrShown) {
  Tollgate& core = Started({A, M});
  EXPECT_EQ(Count("[Warning] Tollgate: Invalid network value (ADMOB) for banner."), 1);
  core.ShowBanner(0);
  // The line is logged before the network is judged, so it does not mean that a banner appeared.
  // AdMob at index 0 also ends the pass: the mediation network at index 1 is never asked.
  EXPECT_EQ(Count("[Info] Tollgate: Showing Banner for network: ADMOB"), 1);
  EXPECT_EQ(Calls("levelplay", "LoadBanner"), 0u);
  EXPECT_FALSE(core.IsBannerShowing());
}

TEST_F(NetworksTest, BannersAreRefusedWhenAdsAreOffOrThePlacementIsDisabled) {
  Tollgate& core = Started({M});
  // Start-up has loaded and shown the banner; without this hide the check below could not tell a
  // refused show from a banner that was already up.
  core.HideBanner();
  BriskSettings::Instance().AdPlacement.push_back(
      Briskwork::Settings::AdPlacements(false, Shared::PlacementNames::Banner, Networks::AUTO));
  core.ShowBanner(0);
  EXPECT_FALSE(core.IsBannerShowing());
  // The state in the message is the global switch, so it reads True although the disabled
  // placement is the reason for the refusal.
  EXPECT_EQ(Count("[Info] Tollgate: Cannot show Banner ad: Ads State (True | Ads Removed (False)"),
            1);
  BriskSettings::Instance().EnableAdvertisements = false;
  core.RequestBanner(0);
  EXPECT_EQ(Count("[Info] Tollgate: Cannot request banner ads: Ads State (False | Ads Removed "
                  "(False)"),
            1);
}

TEST_F(NetworksTest, BannerAndMrecStepAsideForAnAppOpenAdAndComeBack) {
  Tollgate& core = Started({A, M});
  core.ShowMRECBanner(0);
  Simulate(1.5);
  ASSERT_TRUE(core.IsMRECBannerShowing());
  // The list is read at each call, so the test steers every format by swapping it: MREC from AdMob
  // at index 0, then the banner from the mediation network at index 0, then the app-open ad from
  // AdMob again.
  tg().NetworkPriority = {M, A};
  core.RequestBanner(0);
  Simulate(1.5);
  ASSERT_TRUE(core.IsBannerShowing());
  tg().NetworkPriority = {A, M};
  core.RequestAppOpen(0);
  Simulate(1.5);
  ASSERT_TRUE(core.IsAppOpenAvailable(0));
  tg().NetworkPriority = {M, A};  // the banner re-show walks the mediation network first
  // After the swap AdMob stands at index 1, hence the 1.
  core.ShowAppOpen(1, true);
  EXPECT_FALSE(core.IsBannerShowing());
  EXPECT_FALSE(core.IsMRECBannerShowing());
  EXPECT_FALSE(levelPlay().banner()->visible);
  Simulate(4.0);  // the user closes the app-open ad
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB App Open Ad Closed !"), 1);
  EXPECT_TRUE(core.IsBannerShowing());
  EXPECT_TRUE(levelPlay().banner()->visible);
  Simulate(1.5);
  EXPECT_TRUE(core.IsMRECBannerShowing());
}

// ---- MREC ----

TEST_F(NetworksTest, TheFirstMrecShowLoadsItAndReportsItWhenLoaded) {
  Tollgate& core = Started({A});
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB MREC Banner request is not needed on start."), 1);
  int shown = 0;
  int loaded = 0;
  Tollgate::OnMRECBannerAdShowEvent.Add([&] { ++shown; });
  Tollgate::OnMRECBannerAdLoadSuccessEvent.Add([&] { ++loaded; });
  core.ShowMRECBanner(0);
  EXPECT_EQ(shown, 0);
  // One line is from the start-up pass, which skipped the load, and one from this show.
  EXPECT_EQ(Count("[Info] Tollgate: Requesting MREC Banner for network: ADMOB"), 2);
  EXPECT_TRUE(core.IsMRECBannerAvailable(0));  // the view exists while it loads
  Simulate(1.5);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Count("[Info] Tollgate: AdMob MREC Banner Ad Displayed !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: AdMob MREC Banner Ad Loaded !"), 1);
  EXPECT_TRUE(core.IsMRECBannerShowing());
  core.HideMRECBanner();
  EXPECT_FALSE(core.IsMRECBannerShowing());
  core.ShowMRECBanner(0);  // the kept view comes back without a load
  EXPECT_TRUE(core.IsMRECBannerShowing());
  // Hiding keeps the view, so the show after it needs no second load. Only destroying the view
  // makes the next show load again.
  EXPECT_EQ(Calls("admob", "LoadMrecAd"), 1u);
  EXPECT_EQ(shown, 2);

  int destroyed = 0;
  Tollgate::OnMRECBannerAdDestroyEvent.Add([&] { ++destroyed; });
  core.DestroyMRECBanner();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(core.IsMRECBannerAvailable(0));
  core.ShowMRECBanner(0);  // a new view, loaded; each happening is told once
  Simulate(1.5);
  EXPECT_EQ(Calls("admob", "LoadMrecAd"), 2u);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(Count("[Info] Tollgate: AdMob MREC Banner Ad Loaded !"), 2);
}

// One priority list and whether an MREC comes up from it; the test derives the expected log counts
// from these two.
struct MrecListCase {
  const char* name;
  std::vector<Networks> priority;
  bool shows;
};

class MrecListTest : public NetworksTest, public ::testing::WithParamInterface<MrecListCase> {};

TEST_P(MrecListTest, TheMediationNetworkPassesTheMrecOn) {
  Tollgate& core = Started(GetParam().priority);
  core.ShowMRECBanner(0);
  Simulate(1.5);
  EXPECT_EQ(core.IsMRECBannerShowing(), GetParam().shows);
  EXPECT_EQ(Count("[Info] Tollgate: MREC Banner Failed to show: No Fill !"),
            GetParam().shows ? 0 : 1);
  EXPECT_EQ(Count("[Info] Tollgate: MEDIATION MREC Support not available in IronSource!"),
            GetParam().priority.front() == M ? 1 : 0);
}

// With {M, A} the mediation entry has no MREC support and passes to AdMob, which shows it. With
// {M} there is no index 1, so the show ends in one no-fill line.
INSTANTIATE_TEST_SUITE_P(Lists, MrecListTest,
                         ::testing::Values(MrecListCase{"MediationThenAdMob", {M, A}, true},
                                           MrecListCase{"MediationAlone", {M}, false},
                                           MrecListCase{"AdMobAlone", {A}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworksTest, AFailedMrecLoadIsToldOnceAndLoadsNothingUntilTheNextShow) {
  Tollgate& core = Started({A}, {{"admob", {{"mrec", {{"load", "noFill"}}}}}});
  int failed = 0;
  Tollgate::OnMRECBannerAdLoadFailedEvent.Add([&] { ++failed; });
  core.ShowMRECBanner(0);
  Simulate(1.5);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(core.IsMRECBannerShowing());
  EXPECT_EQ(Count("[Info] Tollgate: AdMob MREC Banner Ad Failed to load !"), 1);
  EXPECT_TRUE(Logged("Ad FailedShow Event -> Ad Network : \"mediation\" | Ad Type : MREC"));
  Simulate(70.0);  // the pass past the end only logs
  // Unlike the banner, a failed MREC has no timed retry; the next show is what loads again.
  EXPECT_EQ(Calls("admob", "LoadMrecAd"), 1u);
  core.ShowMRECBanner(0);
  Simulate(1.5);
  EXPECT_EQ(Calls("admob", "LoadMrecAd"), 2u);
  EXPECT_EQ(failed, 2);
}

TEST_F(NetworksTest, HidingAnMrecDuringItsLoadHidesItOnceLoaded) {
  Tollgate& core = Started({A});
  int hidden = 0;
  int loaded = 0;
  Tollgate::OnMRECBannerAdHideEvent.Add([&] { ++hidden; });
  Tollgate::OnMRECBannerAdLoadSuccessEvent.Add([&] { ++loaded; });
  core.ShowMRECBanner(0);
  core.HideMRECBanner();
  Simulate(1.5);
  // At least one, since the hide may be told at the call as well as when the load ends. The
  // load-success event is not raised for a view that was hidden while loading.
  EXPECT_GE(hidden, 1);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(core.IsMRECBannerShowing());
  EXPECT_EQ(Count("[Info] Tollgate: Hide MREC Banner after loading becase HideMREC was called !"),
            1);
}

TEST_F(NetworksTest, AClickedMrecIsHiddenOneSecondOfGameTimeLater) {
  Tollgate& core = Started({A});
  core.ShowMRECBanner(0);
  Simulate(1.5);
  int clicked = 0;
  Tollgate::OnMRECBannerAdClickedEvent.Add([&] { ++clicked; });
  core.AdMob()->mrecBannerAd->Click();
  // The click is raised on the simulated view; a frame runs before its effects are checked.
  Step();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(Count("[Info] Tollgate: AdMob MREC Banner Ad Clicked !"), 1);
  EXPECT_TRUE(
      Logged("Ad Loaded Event -> Ad Network : \"mediation\" | Ad Type : MREC | Ad "
             "Placement : generic"))
      << "the click reaches analytics";
  EXPECT_TRUE(core.IsMRECBannerShowing());
  // The frame of 0.05 s and these 0.8 s make 0.85 s, short of the one-second delay. The next 0.4 s
  // bring it to 1.25 s, past it.
  Simulate(0.8);
  EXPECT_TRUE(core.IsMRECBannerShowing());
  Simulate(0.4);
  EXPECT_FALSE(core.IsMRECBannerShowing());
}

TEST_F(NetworksTest, ADisabledMrecPlacementRefusesWithTheAdsState) {
  Tollgate& core = Started({A});
  BriskSettings::Instance().AdPlacement.push_back(Briskwork::Settings::AdPlacements(
      false, Shared::PlacementNames::MediumRectangle, Networks::AUTO));
  core.ShowMRECBanner(0);
  EXPECT_EQ(Count("[Info] Tollgate: Cannot show MREC banner ad: Ads State (True | Ads Removed "
                  "(False)"),
            1);
  // The refusal comes before any request, so a disabled placement costs no load.
  EXPECT_EQ(Calls("admob", "LoadMrecAd"), 0u);
}

// ---- Start-up around the game ----

TEST_F(NetworksTest, ALateMediationStartLeavesAPausedGamePaused) {
  // Set before start-up, so that a core that put the scale back to 1 when its networks became
  // ready would be caught.
  Platform::Time::SetTimeScale(0.01);
  Tollgate& core = Started({A, M});
  EXPECT_TRUE(core.isInitiated);
  EXPECT_DOUBLE_EQ(Platform::Time::timeScale(), 0.01);
}

TEST_F(NetworksTest, ASceneLoadedBesideTheActiveOneIsNoSceneChange) {
  // Started is not used here: it turns the AppOpen placement off, and this test needs the
  // first-start show. With one network the core is stepped only until it is initiated, before any
  // scene event.
  tg().NetworkPriority = {A};
  Tollgate& core = MakeCore();
  core.Initialize(std::nullopt, std::nullopt);
  while (!core.isInitiated) Step();
  // The scene events are invoked by hand. A scene load alone must leave the first-start flag
  // unset; only a change of the active scene sets it.
  engine().sceneManager().sceneLoaded.Invoke(*engine().ActiveScene());
  EXPECT_FALSE(core.appOpenShownAtfirstStart);
  engine().sceneManager().activeSceneChanged.Invoke(*engine().ActiveScene());
  EXPECT_TRUE(core.appOpenShownAtfirstStart);
}

}  // namespace
}  // namespace TollgateTesting
