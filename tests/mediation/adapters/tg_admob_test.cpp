/*
 * Runs the AdMob adapter against a scripted, simulated SDK and checks three traces it leaves: the
 * notifications in `events`, the log lines and the recorded SDK calls. A test usually sets the
 * script and settings first, builds the adapter with MakeAdapter, and then moves time on with
 * Simulate (seconds) or Step (frames), because the SDK's answers arrive later than the request.
 * MakeAdapter(false) leaves Initialize to the test, while the plain form returns with the start
 * complete, so "ready" is already in `events` and has to be expected or cleared. Tests that loop
 * over cases build a new adapter each round and clear any log or call record that an earlier round
 * would spoil.
 */
#include "mediation/adapters/tg_admob.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/core/tollgate.h"
#include "platform/services/admob_ad_overlay.h"
#include "platform/services/admob_app_open_ad.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/admob_full_screen_ad.h"
#include "platform/services/mobile_ads.h"
#include "platform/ui/ui_input.h"
#include "tg_admob_fixture.h"

namespace MediationTesting {
namespace {

using MirelGames::Shared::Platforms;
using MirelGames::Tollgate::MRECPositions;
using Events = std::vector<std::string>;

// ---- Start ----

TEST_F(AdMobAdapterTest, InitializeSetsTheSdkUpAndReportsReadyWhenItsStartCompletes) {
  // The start is scripted to take 2.0 seconds. The first check comes at 1.5, when nothing may have
  // been raised, and the second at 2.5, when "ready" must be there.
  SetScript({{"admob", {{"initLatency", 2.0}}}});
  TG_AdMob& adapter = MakeAdapter(false);
  adapter.Initialize();
  // `at(0)` throws when no such call was recorded, so a missing call fails the test instead of
  // reading past the end of the list.
  EXPECT_EQ(calls().CallsTo("admob", "SetiOSAppPauseOnBackground").at(0).Arg("pause"), "true");
  EXPECT_EQ(calls().CallsTo("admob", "SetRaiseAdEventsOnMainThread").at(0).Arg("value"), "true");
  // The unit ids are already in place when Initialize returns; they do not wait for the SDK's
  // completion.
  EXPECT_EQ(adapter.adUnits.InterstitialId, Units().InterstitialId);
  Simulate(1.5);
  EXPECT_TRUE(events.empty());
  Simulate(1.0);
  EXPECT_EQ(events, (Events{"ready"}));
  EXPECT_TRUE(Logged("Tollgate: AdMob: Initialization complete."));
}

TEST_F(AdMobAdapterTest, TheChildDirectedTagFollowsTheSettings) {
  for (const bool childDirected : {false, true}) {
    SCOPED_TRACE(childDirected);
    // The record outlives a round. Without this the second round would find two configuration
    // calls and fail the size check below.
    calls().Clear();
    tg().ChildDirected = childDirected;
    TG_AdMob& adapter = MakeAdapter(false);
    adapter.Initialize();
    const auto configured = calls().CallsTo("admob", "SetRequestConfiguration");
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0].Arg("tagForChildDirectedTreatment"), childDirected ? "true" : "false");
    // Only the child-directed tag follows the setting; the age of consent tag stays unspecified in
    // both rounds.
    EXPECT_EQ(configured[0].Arg("tagForUnderAgeOfConsent"), "unspecified");
  }
}

TEST_F(AdMobAdapterTest, TheMrecPositionIsMappedAfterTheStart) {
  struct Case {
    int setting;
    Platform::AdMobAdPosition position;
    bool warns;
  };
  // Settings 1 to 7 each have a position of their own. The values just outside that range, 0 and
  // 8, fall back to BottomLeft, which setting 5 also gives, so the warning is what tells a
  // fallback from a real choice.
  const Case cases[] = {
      {1, Platform::AdMobAdPosition::Top, false},
      {2, Platform::AdMobAdPosition::Bottom, false},
      {3, Platform::AdMobAdPosition::TopLeft, false},
      {4, Platform::AdMobAdPosition::TopRight, false},
      {5, Platform::AdMobAdPosition::BottomLeft, false},
      {6, Platform::AdMobAdPosition::BottomRight, false},
      {7, Platform::AdMobAdPosition::Center, false},
      {0, Platform::AdMobAdPosition::BottomLeft, true},
      {8, Platform::AdMobAdPosition::BottomLeft, true},
  };
  const std::string warning = "Tollgate: AdMob: MREC Position not set. Defaulting to Bottom.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // The warning of round 0 would otherwise still be in the log in round 8, and that round would
    // pass without having warned itself.
    log_.Clear();
    tg().MRECPosition = static_cast<MRECPositions>(c.setting);
    TG_AdMob& adapter = MakeAdapter();
    // The plain MakeAdapter has finished the start by now, which is when the setting has been
    // turned into a position.
    EXPECT_EQ(adapter.mrecPosition, c.position);
    EXPECT_EQ(Logged(warning), c.warns);
    if (c.warns) {
      EXPECT_EQ(LevelOf(warning), Platform::LogLevel::Warning);
    }
  }
}

TEST_F(AdMobAdapterTest, TestModeOverwritesTheSettingsRecordWithThePlatformsTestUnits) {
  struct Case {
    Platforms platform;
    const char* interstitial;
  };
  const Case cases[] = {
      {Platforms::Google, "ca-app-pub-3940256099942544/1033173712"},
      {Platforms::Apple, "ca-app-pub-3940256099942544/4411468910"},
      {Platforms::Amazon, "ca-app-pub-1/interstitial"},  // unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    tg().Platform = c.platform;
    tg().TestMode = true;
    // Both records are filled anew in each round because test mode writes into the settings record
    // itself, and a later round must not start from ids that an earlier one replaced.
    TGSettings::AdMobIDs ids("app");
    ids.AdUnits = Units();
    tg().AdmobIDs_Google = ids;
    tg().AdmobIDs_Apple = ids;
    TG_AdMob& adapter = MakeAdapter(false);
    adapter.Initialize();
    EXPECT_EQ(adapter.adUnits.InterstitialId, c.interstitial);
    // Looks the record up through the settings and not through the adapter, which proves that the
    // record was overwritten and not just the adapter's own view of it.
    EXPECT_EQ(TGSettings::GetAdmobAdUnitsRecord()->InterstitialId, c.interstitial);
    // On Google and Apple, test mode gives the MREC the same unit as the banner. Amazon keeps its
    // configured ids, so this check does not apply to it.
    if (c.platform != Platforms::Amazon) {
      EXPECT_EQ(adapter.adUnits.MrecId, adapter.adUnits.BannerId);
    }
  }
}

// A platform without ids leaves the adapter with empty units. Each request must then stop before
// the SDK is called, with a log line that names the format.
TEST_F(AdMobAdapterTest, WithoutUnitIdsForThePlatformRequestsAreRefusedClearly) {
  tg().Platform = Platforms::UDP;
  TG_AdMob& adapter = MakeAdapter();
  EXPECT_TRUE(adapter.adUnits.InterstitialId.empty());
  adapter.RequestInterstitial();
  adapter.RequestRewarded();
  EXPECT_TRUE(Logged("Tollgate: Cannot request AdMob Interstitial ad: AdUnit is empty"));
  EXPECT_TRUE(Logged("Tollgate: Cannot show AdMob Rewarded ad: AdUnit is empty"));
  // The counts are unsigned, so their sum is zero only when both are zero.
  EXPECT_EQ(CallCount("LoadInterstitialAd") + CallCount("LoadRewardedAd"), 0u);
}

// ---- Interstitial ----

TEST_F(AdMobAdapterTest, AnInterstitialLoadsShowsAndCloses) {
  // The simulated user closes the ad 2.0 seconds after it opens, which the Simulate(3.0) further
  // down covers.
  SetScript({{"admob", {{"interstitial", {{"closeAfter", 2.0}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestInterstitial();
  // The flag goes up inside the request itself and comes down only with the SDK's answer. In
  // between it is what turns a second request away.
  EXPECT_TRUE(adapter.isInterstitialRequestInQueue);
  EXPECT_TRUE(Logged("Tollgate: AdMob: Requesting Interstitial Ad"));
  EXPECT_EQ(calls().CallsTo("admob", "LoadInterstitialAd").at(0).Arg("adUnitId"),
            Units().InterstitialId);
  Simulate(2.0);
  EXPECT_EQ(events, (Events{"ready", "interstitialLoaded"}));
  EXPECT_FALSE(adapter.isInterstitialRequestInQueue);
  EXPECT_TRUE(adapter.IsInterstitialAvailable());

  adapter.ShowInterstitial();
  EXPECT_TRUE(adapter.isInterstitialAdShowing);
  EXPECT_TRUE(Logged("Tollgate: AdMob: Showing Interstitial Ad."));
  // Showing sets the adapter's flag at once, but the SDK opens the ad on the next step, so the
  // overlay and the opened, impression and paid lines are checked only after it.
  Step();
  EXPECT_NE(engine().Find(Platform::AdMobAdOverlay::kRootName), nullptr);
  EXPECT_TRUE(Logged("Tollgate: AdMob: Interstitial ad full screen content opened."));
  EXPECT_TRUE(Logged("Tollgate: AdMob: Interstitial ad recorded an impression."));
  // One payment gives two log lines, one that names the format and one that is general, and both
  // carry the raw value.
  EXPECT_TRUE(Logged("Tollgate: AdMob: Interstitial ad paid (1500 USD)."));
  EXPECT_TRUE(Logged("Tollgate: AdMob: Ad paid (1500 USD)."));
  Simulate(3.0);
  EXPECT_EQ(events,
            (Events{"ready", "interstitialLoaded", "interstitialShow", "interstitialClose"}));
  EXPECT_FALSE(adapter.isInterstitialAdShowing);
  // Closing uses the ad up. The adapter may still hold the object, yet it no longer counts as
  // available.
  EXPECT_FALSE(adapter.IsInterstitialAvailable());
  EXPECT_TRUE(Logged("Tollgate: AdMob: Interstitial ad full screen content closed."));
}

// Covers the two ways a load can fail: with an error, or with neither an ad nor an error. The
// second must take the failure path too, or the queue flag would stay up and block every later
// request for that format.
TEST_F(AdMobAdapterTest, FailedLoadsRaiseTheLoadFailedNotificationAndClearTheFlag) {
  struct Case {
    const char* format;
    const char* outcome;
    const char* failedEvent;
    const char* warning;
  };
  // The texts have to match the log to the letter, down to the two spaces before "null ad" in the
  // last one.
  const Case cases[] = {
      {"interstitial", "noFill", "interstitialFailed",
       "Tollgate: AdMob: Interstitial ad failed to load an ad with error : { Code: 3, Domain: "
       "com.google.android.gms.ads, Message: No fill. }"},
      {"interstitial", "empty", "interstitialFailed",
       "Tollgate: AdMob: Unexpected error: Interstitial load event fired with null ad and null "
       "error."},
      {"rewarded", "error", "rewardedFailed",
       "Tollgate: AdMob: Rewarded ad failed to load an ad with error : Internal error."},
      {"rewarded", "empty", "rewardedFailed",
       "Tollgate: AdMob: Unexpected error: Rewarded load event fired with null ad and null error."},
      {"appOpen", "noFill", "appOpenFailed",
       "Tollgate: App open ad failed to load an ad with error: No fill."},
      {"appOpen", "empty", "appOpenFailed",
       "Tollgate: AdMob: Unexpected error: App open ad load event fired with  null ad and null "
       "error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.outcome);
    SetScript({{"admob", {{c.format, {{"load", c.outcome}}}}}});
    TG_AdMob& adapter = MakeAdapter();
    // Drops the "ready" of the start, so that the list below holds nothing but the failure.
    events.clear();
    const std::string format = c.format;
    if (format == "interstitial") adapter.RequestInterstitial();
    if (format == "rewarded") adapter.RequestRewarded();
    if (format == "appOpen") adapter.RequestAppOpen();
    Simulate(2.0);
    EXPECT_EQ(events, (Events{c.failedEvent}));
    EXPECT_EQ(LevelOf(c.warning), Platform::LogLevel::Warning);
    // Joined with "or", so the check fails if a single one of the three flags is still up,
    // whichever format was requested.
    EXPECT_FALSE(adapter.isInterstitialRequestInQueue || adapter.isrewardedRequestInQueue ||
                 adapter.isAppOpenRequestInQueue);
    EXPECT_FALSE(adapter.IsInterstitialAvailable() || adapter.IsRewardedAvailable() ||
                 adapter.IsAppOpenAvailable());
  }
}

// Walks through the reasons for a refusal one after another: a load in flight, an ad on screen,
// ads removed, ads disabled. Of the five requests made here only the first may reach the SDK,
// which the count at the end confirms.
TEST_F(AdMobAdapterTest, InterstitialRequestsAreRefusedInOrderOfTheirReason) {
  // The simulated user never closes the ad, so it stays on screen until the test closes it through
  // CloseShowingAd.
  SetScript({{"admob", {{"interstitial", {{"user", "wait"}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestInterstitial();
  adapter.RequestInterstitial();
  EXPECT_TRUE(
      Logged("Tollgate: AdMob: Cannot request AdMob Interstitial ad, another request is already in "
             "queue."));
  Simulate(2.0);
  adapter.ShowInterstitial();
  Step();
  adapter.RequestInterstitial();
  EXPECT_TRUE(Logged(
      "Tollgate: AdMob: Cannot request AdMob Interstitial ad, another ad is already showing."));
  // The showing ad has to be gone before the ads state is tried, since otherwise the refusal would
  // again be for the ad on screen.
  Platform::MobileAds::Instance().CloseShowingAd();
  Step(2);
  framework_.removeAds = true;
  adapter.RequestInterstitial();
  EXPECT_TRUE(
      Logged("Tollgate: AdMob: Cannot request AdMob Interstitial ad: Ads State (True | Ads Removed "
             "(True)"));
  // Puts the first switch back before turning the second, to show that each of them blocks a
  // request on its own. The log text carries both values.
  framework_.removeAds = false;
  framework_.adsEnabled = false;
  adapter.RequestInterstitial();
  EXPECT_TRUE(Logged(
      "Tollgate: AdMob: Cannot request AdMob Interstitial ad: Ads State (False | Ads Removed "
      "(False)"));
  EXPECT_EQ(CallCount("LoadInterstitialAd"), 1u);
}

// A failed opening is still reported as a show followed by a close, so a listener that pauses on
// show and resumes on close is not left waiting.
TEST_F(AdMobAdapterTest, AnInterstitialThatFailsToOpenEndsItsShowAndLetsTheNextRequestThrough) {
  SetScript({{"admob", {{"interstitial", {{"show", "fail"}, {"showErrorMessage", "No view"}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestInterstitial();
  Simulate(2.0);
  adapter.ShowInterstitial();
  Step(2);
  EXPECT_TRUE(Logged(
      "Tollgate: AdMob: Interstitial ad failed to open full screen content with error : No view"));
  EXPECT_EQ(events,
            (Events{"ready", "interstitialLoaded", "interstitialShow", "interstitialClose"}));
  EXPECT_FALSE(adapter.isInterstitialAdShowing);
  EXPECT_FALSE(adapter.interstitialAd);
  // The ad that could not open is destroyed and let go, not kept for another try.
  EXPECT_EQ(CallCount("Destroy"), 1u);
  adapter.RequestInterstitial();
  // The load is recorded within the request call, so no time needs to pass. A count of 2 proves
  // that the showing flag was down again.
  EXPECT_EQ(CallCount("LoadInterstitialAd"), 2u);
}

// ShowInterstitial goes ahead as long as an ad is held, even a used one for which
// IsInterstitialAvailable is already false. The SDK does the refusing, and the adapter ends the
// show as it does for any failed opening.
TEST_F(AdMobAdapterTest, AnInterstitialShownTwiceReachesTheSdkWhichRefusesTheSecondShow) {
  SetScript({{"admob", {{"interstitial", {{"closeAfter", 1.0}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestInterstitial();
  Simulate(2.0);
  adapter.ShowInterstitial();
  Simulate(2.0);
  // Leaves only the second show's notifications in the list; the first, regular show has already
  // closed by now.
  events.clear();

  adapter.ShowInterstitial();  // the ad is still held, but it has been shown
  Step(2);
  EXPECT_EQ(Count("Tollgate: AdMob: Showing Interstitial Ad."), 2);
  EXPECT_EQ(CallCount("Show"), 2u);
  EXPECT_EQ(events, (Events{"interstitialShow", "interstitialClose"}));
  EXPECT_TRUE(
      Logged("Tollgate: AdMob: Interstitial ad failed to open full screen content with "
             "error : The ad has already been shown."));
  EXPECT_FALSE(adapter.isInterstitialAdShowing);
  // After a regular close the used ad is still held, but after a refused one it is dropped.
  EXPECT_FALSE(adapter.interstitialAd);
}

TEST_F(AdMobAdapterTest, ShowingWithNothingLoadedOnlyWarns) {
  TG_AdMob& adapter = MakeAdapter();
  adapter.ShowInterstitial();
  adapter.ShowRewarded();
  adapter.ShowAppOpen();
  // Gives a notification or an SDK call that had been put off time to turn up, so that the empty
  // result means something.
  Step(2);
  EXPECT_EQ(events, (Events{"ready"}));
  EXPECT_FALSE(adapter.isInterstitialAdShowing);
  EXPECT_EQ(CallCount("Show"), 0u);
  EXPECT_TRUE(Logged("Tollgate: AdMob: App Open ad is not available."));
}

// ---- Rewarded ----

TEST_F(AdMobAdapterTest, ARewardedVideoCompletesOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* watch;
    Events expected;
  };
  // Both ways of watching raise the show and the close; only a video watched to its end raises the
  // completion, and it does so before the close.
  const Case cases[] = {
      {"full", {"rewardedShow", "rewardedComplete", "rewardedClose"}},
      {"early", {"rewardedShow", "rewardedClose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watch);
    // The round "full" logs the reward line. If it stayed in the log, the round "early" would
    // wrongly find a reward.
    log_.Clear();
    SetScript({{"admob", {{"rewarded", {{"watch", c.watch}, {"videoLength", 3.0}}}}}});
    TG_AdMob& adapter = MakeAdapter();
    adapter.RequestRewarded();
    Simulate(2.0);
    ASSERT_TRUE(adapter.IsRewardedAvailable());
    events.clear();
    adapter.ShowRewarded();
    // Long enough for the 3.0 second video to play and close, with time to spare.
    Simulate(8.0);
    EXPECT_EQ(events, c.expected);
    // `watch` is a plain character pointer, and wrapping it in a string compares the text and not
    // the address.
    EXPECT_EQ(Logged("Tollgate: Rewarded ad granted a reward: 10 coins"),
              std::string(c.watch) == "full");
    EXPECT_TRUE(Logged("Tollgate: AdMob: Rewarded ad full screen content closed."));
  }
}

// These two switches make an interstitial request fail, but they must not touch rewarded videos,
// which the player chooses to watch. Both are set before the start, and request, show and reward
// still run their full course.
TEST_F(AdMobAdapterTest, RewardedVideosStayAvailableAfterAdsAreRemoved) {
  framework_.removeAds = true;
  framework_.adsEnabled = false;
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestRewarded();
  Simulate(2.0);
  EXPECT_TRUE(adapter.IsRewardedAvailable());
  adapter.ShowRewarded();
  Simulate(10.0);
  EXPECT_EQ(events, (Events{"ready", "rewardedLoaded", "rewardedShow", "rewardedComplete",
                            "rewardedClose"}));
}

TEST_F(AdMobAdapterTest, ARequestFromTheCompleteHandlerStillLetsTheShownVideoReportItsClose) {
  // The next video loads while the shown one is still up.
  SetScript({{"admob", {{"rewarded", {{"latency", 0.5}, {"closeAfter", 3.0}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestRewarded();
  Simulate(2.0);
  // The handler runs before the shown video has closed. With a latency of 0.5 against a close
  // after 3.0, the next video loads in between, so "rewardedLoaded" stands before "rewardedClose"
  // in the expected list. The close of the old video must get through although the adapter has
  // taken on a new one.
  auto again = adapter.OnRewardedCompleteEvent.Subscribe([&] { adapter.RequestRewarded(); });
  adapter.ShowRewarded();
  Simulate(10.0);
  EXPECT_EQ(events, (Events{"ready", "rewardedLoaded", "rewardedShow", "rewardedComplete",
                            "rewardedLoaded", "rewardedClose"}));
  // The answer is about the second video, which is loaded and has not been shown.
  EXPECT_TRUE(adapter.IsRewardedAvailable());
}

TEST_F(AdMobAdapterTest, ARewardedVideoThatFailsToOpenGivesNoRewardAndEndsTheShow) {
  SetScript({{"admob", {{"rewarded", {{"show", "fail"}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestRewarded();
  Simulate(2.0);
  adapter.ShowRewarded();
  Simulate(10.0);
  EXPECT_EQ(events, (Events{"ready", "rewardedLoaded", "rewardedShow", "rewardedClose"}));
  // As with interstitials, a video that could not open is let go, so the next show cannot pick it
  // up.
  EXPECT_FALSE(adapter.rewardedAd);
}

// ---- App open ----

TEST_F(AdMobAdapterTest, ASecondAppOpenRequestInFlightStartsNoSecondLoad) {
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestAppOpen();
  adapter.RequestAppOpen();
  EXPECT_EQ(LevelOf("Tollgate: AdMob: Cannot show App Open ad, another request is already in "
                    "queue."),
            Platform::LogLevel::Warning);
  Simulate(2.0);
  // The second request is dropped and not kept for later: even after the first has been answered
  // there is one load and one notification.
  EXPECT_EQ(CallCount("LoadAppOpenAd"), 1u);
  EXPECT_EQ(events, (Events{"ready", "appOpenLoaded"}));
}

// The age limit is the adapter's own rule. It has to track the time of loading, because the SDK
// would go on offering the ad.
TEST_F(AdMobAdapterTest, AnAppOpenAdExpiresAnHourAfterItLoaded) {
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestAppOpen();
  Simulate(2.0);
  ASSERT_TRUE(adapter.IsAppOpenAvailable());
  // Each step now moves the clock by a minute. The ad loaded at most 2 seconds ago, so 58 steps
  // bring its age to 3480 to 3482 seconds, short of the hour, and two more take it to 3600 or
  // slightly above.
  SetClockStep(60.0);
  Step(58);
  EXPECT_TRUE(adapter.IsAppOpenAvailable());
  Step(2);
  EXPECT_FALSE(adapter.IsAppOpenAvailable());
  EXPECT_TRUE(adapter.appOpenAd->CanShowAd());  // the SDK still holds it
  adapter.ShowAppOpen();
  EXPECT_TRUE(Logged("Tollgate: AdMob: App Open ad is not available."));
}

TEST_F(AdMobAdapterTest, AnAppOpenAdShownFromItsLoadedNotificationReportsItsClose) {
  SetScript({{"admob", {{"appOpen", {{"closeAfter", 1.0}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  // The show is asked for inside the load notification. The adapter must therefore hold the new ad
  // before it raises the event, or the show would find nothing to present.
  auto show = adapter.OnAppOpenLoadSuccessEvent.Subscribe([&] { adapter.ShowAppOpen(); });
  adapter.RequestAppOpen();
  Simulate(5.0);
  // The tracer listened first, so it saw the load before the show it caused.
  EXPECT_EQ(events, (Events{"ready", "appOpenLoaded", "appOpenShow", "appOpenClosed"}));
  EXPECT_TRUE(Logged("Tollgate: AdMob: App open ad opened."));
  EXPECT_TRUE(Logged("Tollgate: AdMob: App open ad recorded an impression."));
  EXPECT_TRUE(
      Logged("Tollgate: AdMob: App open ad received a paid event. (currency: USD, value: "
             "1500"));
  EXPECT_TRUE(Logged("Tollgate: AdMob: App open ad closed."));
}

TEST_F(AdMobAdapterTest, AppOpenShowsNeedAdsAllowed) {
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestAppOpen();
  Simulate(2.0);
  // Ads are removed between load and show. The state is checked again when showing, so an ad that
  // is already loaded stays off the screen.
  framework_.removeAds = true;
  adapter.ShowAppOpen();
  EXPECT_EQ(LevelOf("Tollgate: Cannot show AdMob AppOpen ad: Ads State (True | Ads Removed (True)"),
            Platform::LogLevel::Warning);
  EXPECT_EQ(CallCount("Show"), 0u);
}

TEST_F(AdMobAdapterTest, AnAppOpenAdThatFailsToOpenEndsItsShow) {
  SetScript({{"admob", {{"appOpen", {{"show", "fail"}, {"showErrorMessage", "Busy"}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestAppOpen();
  Simulate(2.0);
  adapter.ShowAppOpen();
  Step(2);
  EXPECT_EQ(LevelOf("Tollgate: AdMob: App open ad failed to open full screen content with error: "
                    "Busy"),
            Platform::LogLevel::Warning);
  // The pair of show and close is complete here too, although the ad never opened.
  EXPECT_EQ(events, (Events{"ready", "appOpenLoaded", "appOpenShow", "appOpenClosed"}));
}

// ---- Retries and consent ----

// A caller that retries on every failure, and asks again while a load is in flight, gets one
// answer per accepted request: refused requests raise nothing, so its retries never pile up.
TEST_F(AdMobAdapterTest, RetriesDoNotMultiply) {
  struct Case {
    const char* format;
    const char* loadCall;
  };
  const Case cases[] = {{"appOpen", "LoadAppOpenAd"},
                        {"interstitial", "LoadInterstitialAd"},
                        {"rewarded", "LoadRewardedAd"},
                        {"mrec", "LoadMrecAd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    calls().Clear();
    // Each load is answered with a failure after 1.0 second, so the three accepted requests are
    // over well within the 10.0 seconds simulated below. The rest of that time would expose
    // surplus retries.
    SetScript({{"admob", {{c.format, {{"load", "noFill"}, {"latency", 1.0}}}}}});
    TG_AdMob& adapter = MakeAdapter();
    const std::string format = c.format;
    auto request = [&adapter, format] {
      if (format == "appOpen") adapter.RequestAppOpen();
      if (format == "interstitial") adapter.RequestInterstitial();
      if (format == "rewarded") adapter.RequestRewarded();
      if (format == "mrec") adapter.RequestMRECBanner();
    };
    // All branches name events of the same type, so the conditional yields the adapter's own event
    // and not a copy; the subscription below depends on that.
    Platform::Event<>& failed = format == "appOpen"        ? adapter.OnAppOpenLoadFailedEvent
                                : format == "interstitial" ? adapter.OnInterstitialLoadFailedEvent
                                : format == "rewarded"     ? adapter.OnRewardedLoadFailedEvent
                                                           : adapter.OnMRECBannerLoadFailedEvent;
    int failures = 0;
    // Retry at once on each failure, and twice more while that retry is in flight.
    auto retry = failed.Subscribe([&] {
      ++failures;
      if (failures < 3) {
        // The first of these must be accepted, which needs the queue flag to be down before the
        // failure is raised. If it came down afterwards, every retry would be refused and
        // `failures` would stop at 1. The other two meet the new load and are refused in silence.
        request();
        request();
        request();
      }
    });
    request();
    request();
    Simulate(10.0);
    // Failures 1 and 2 each start one more load and failure 3 starts none, which makes three loads
    // and three failures in all.
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(CallCount(c.loadCall), 3u);
  }
}

TEST_F(AdMobAdapterTest, ARefusalOfConsentReachesTheNetworkAsNonPersonalisedRequests) {
  struct Case {
    std::optional<int> stored;
    const char* npa;
  };
  // Nothing stored, or a stored 1, leaves personalised ads allowed; both 0 and 2 ask for
  // non-personalised ones.
  const Case cases[] = {{std::nullopt, "0"}, {1, "0"}, {0, "1"}, {2, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    calls().Clear();
    if (c.stored) {
      engine().preferences().SetInt("ConsentState", *c.stored);
    } else {
      // Nothing stored is a case of its own and differs from a stored 0, so the key is removed and
      // not set to zero.
      engine().preferences().DeleteKey("ConsentState");
    }
    TG_AdMob& adapter = MakeAdapter();
    adapter.RequestAppOpen();
    adapter.RequestInterstitial();
    adapter.RequestRewarded();
    adapter.RequestMRECBanner();
    for (const char* call :
         {"LoadAppOpenAd", "LoadInterstitialAd", "LoadRewardedAd", "LoadMrecAd"}) {
      const auto recorded = calls().CallsTo("admob", call);
      ASSERT_EQ(recorded.size(), 1u) << call;
      EXPECT_EQ(recorded[0].Arg("npa"), c.npa) << call;
    }
    // Lets the four loads finish before the next round clears the record and builds another
    // adapter.
    Simulate(2.0);
  }
}

// ---- MREC and banner ----

TEST_F(AdMobAdapterTest, ShowingAnMrecWithoutAViewLoadsOneAndAnnouncesItOnlyWhenLoaded) {
  TG_AdMob& adapter = MakeAdapter();
  events.clear();
  // Showing creates the view and starts its load in one go. The view therefore counts as available
  // while its request is still in flight, and no notification goes out until the load has
  // succeeded.
  adapter.ShowMRECBanner();
  EXPECT_TRUE(adapter.IsMRECBannerAvailable());
  EXPECT_TRUE(adapter.IsMrecRequestInQueue());
  EXPECT_TRUE(events.empty());
  adapter.RequestMRECBanner();
  EXPECT_TRUE(Logged("Tollgate: Cannot show AdMob MREC ad: Ads State (True | Ads Removed (False)"));
  Simulate(2.0);
  // For an MREC shown this way the show is announced before the load. A requested banner does it
  // the other way round.
  EXPECT_EQ(events, (Events{"mrecShow", "mrecLoaded"}));
  EXPECT_TRUE(adapter.IsMRECBannerAdShowing());
  EXPECT_FALSE(adapter.IsMrecRequestInQueue());
  EXPECT_EQ(adapter.mrecBannerAd->size(), Platform::AdMobAdSize::MediumRectangle());
  EXPECT_EQ(CallCount("LoadMrecAd"), 1u);
  EXPECT_TRUE(Logged("Tollgate: AdMob: MREC Banner view recorded an impression."));

  // Hiding keeps the view, so the next show only makes it visible again and raises no second
  // "mrecLoaded". Destroying is what ends its availability.
  adapter.HideMRECBanner();
  EXPECT_FALSE(adapter.IsMRECBannerAdShowing());
  EXPECT_FALSE(adapter.mrecBannerAd->IsVisible());
  adapter.ShowMRECBanner();
  EXPECT_TRUE(adapter.mrecBannerAd->IsVisible());
  adapter.DestroyMRECBanner();
  EXPECT_FALSE(adapter.IsMRECBannerAvailable());
  EXPECT_EQ(events, (Events{"mrecShow", "mrecLoaded", "mrecHide", "mrecShow", "mrecDestroy"}));
  adapter.HideMRECBanner();  // no view: nothing
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(AdMobAdapterTest, AnMrecThatFailsToLoadClearsBothFlags) {
  SetScript({{"admob", {{"mrec", {{"load", "noFill"}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  // The failure has two flags to clear, the request in flight and the showing state. As the show
  // is announced only after a load, no "mrecShow" may appear.
  adapter.ShowMRECBanner();
  Simulate(2.0);
  EXPECT_EQ(events, (Events{"ready", "mrecFailed"}));
  EXPECT_FALSE(adapter.IsMRECBannerAdShowing());
  EXPECT_FALSE(adapter.IsMrecRequestInQueue());
  EXPECT_EQ(LevelOf("Tollgate: AdMob: MREC Banner ad failed to load with error: No fill."),
            Platform::LogLevel::Warning);
}

TEST_F(AdMobAdapterTest, TheBannerLoadsAtItsPositionAndAnnouncesLoadThenShow) {
  struct Case {
    MirelGames::Tollgate::BannerPositions setting;
    Platform::AdMobAdPosition position;
  };
  const Case cases[] = {
      {MirelGames::Tollgate::BannerPositions::BOTTOM, Platform::AdMobAdPosition::Bottom},
      {MirelGames::Tollgate::BannerPositions::TOP, Platform::AdMobAdPosition::Top},
  };
  for (const Case& c : cases) {
    tg().BannerPosition = c.setting;
    TG_AdMob& adapter = MakeAdapter();
    events.clear();
    adapter.RequestBanner();
    Simulate(2.0);
    EXPECT_EQ(events, (Events{"bannerLoaded", "bannerShow"}));
    // Stops the test here if there is no view, since the lines below reach through the pointer.
    ASSERT_TRUE(adapter.bannerAd);
    EXPECT_EQ(adapter.bannerAd->position(), c.position);
    EXPECT_EQ(adapter.bannerAd->size().width, 320);
    EXPECT_TRUE(adapter.IsBannerAdShowing());
    adapter.DestroyBanner();
    EXPECT_FALSE(adapter.IsBannerAvailable());
    EXPECT_FALSE(adapter.IsBannerAdShowing());
  }
}

// The flag is set by hand while no banner view exists. Both calls must clear it all the same, and
// without a hide or destroy notification, as nothing was on screen.
TEST_F(AdMobAdapterTest, HidingOrDestroyingAMissingBannerStillClearsItsShowingFlag) {
  TG_AdMob& adapter = MakeAdapter();
  adapter.SetIsBannerAdShowing(true);
  adapter.HideBanner();
  EXPECT_FALSE(adapter.IsBannerAdShowing());
  adapter.SetIsBannerAdShowing(true);
  adapter.DestroyBanner();
  EXPECT_FALSE(adapter.IsBannerAdShowing());
  EXPECT_EQ(events, (Events{"ready"}));
}

// ---- Robustness ----

TEST_F(AdMobAdapterTest, AnAdapterDestroyedBeforeTheAnswersIsLeftAlone) {
  // The SDK still owes an answer to the start when the adapter goes away, and its late callbacks
  // must do nothing. After the destruction the test reads just the events and the log, not the
  // adapter.
  TG_AdMob& adapter = MakeAdapter(false);
  adapter.Initialize();
  adapter.RequestInterstitial();
  adapter.RequestRewarded();
  engine().Destroy(adapter.gameObject());
  Simulate(5.0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Logged("Tollgate: AdMob: Initialization complete."));
}

TEST_F(AdMobAdapterTest, AppStateChangesAreLoggedByName) {
  TG_AdMob& adapter = MakeAdapter();
  adapter.OnAppStateChanged(Platform::AdMobAppState::Background);
  adapter.OnAppStateChanged(Platform::AdMobAppState::Foreground);
  EXPECT_TRUE(Logged("Tollgate: App State changed to : Background"));
  EXPECT_TRUE(Logged("Tollgate: App State changed to : Foreground"));
}

TEST_F(AdMobAdapterTest, SecretsNeverReachALogLineOrARecordedCall) {
  // The scripted clicks add the click callbacks to the run, so whatever they log is searched as
  // well.
  SetScript({{"admob", {{"rewarded", {{"click", true}}}, {"interstitial", {{"click", true}}}}}});
  TG_AdMob& adapter = MakeAdapter();
  adapter.RequestAppOpen();
  adapter.RequestInterstitial();
  adapter.RequestRewarded();
  adapter.ShowMRECBanner();
  adapter.RequestBanner();
  Simulate(2.0);
  // The shows run one after another, each with enough time to close, so that one full screen ad
  // does not get in the way of the next.
  adapter.ShowInterstitial();
  Simulate(5.0);
  adapter.ShowRewarded();
  Simulate(10.0);
  adapter.ShowAppOpen();
  Simulate(5.0);
  adapter.OnAppStateChanged(Platform::AdMobAppState::Foreground);
  // The search below would pass on empty lists. These two checks make sure that the run left
  // enough calls and lines to search.
  ASSERT_GT(calls().Calls().size(), 10u);
  ASSERT_GT(log_.Lines().size(), 20u);
  // Looks for each secret as part of a longer text, so one buried in a message or an argument is
  // found too.
  for (const std::string_view secret : {kSignature, kMediationKey, kAnalyticsSecret}) {
    for (const Platform::LogLine& line : log_.Lines()) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    for (const Platform::ServiceCall& call : calls().Calls()) {
      for (const auto& [key, value] : call.args) {
        EXPECT_EQ(value.find(secret), std::string::npos) << call.name << " " << key;
      }
    }
  }
}

}  // namespace
}  // namespace MediationTesting
