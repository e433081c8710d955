// The mediation core over the real AdMob adapter, consent and analytics components and the
// simulated services: start-up, the ready count, the first app-open ad, back-off, the
// background-ad pause, the full-screen formats and the framework's facades.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/facades/ads_manager.h"
#include "framework/facades/events_manager.h"
#include "framework/game_controller/game_manager.h"
#include "mediation/adapters/tg_admob.h"
#include "mediation/analytics/tg_game_analytics.h"
#include "mediation_fixture.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/time.h"

namespace TollgateTesting {
namespace {

using Shared::Networks;

// Exercises the mediation core in simulated time and judges it by its log lines, its events and
// its state fields. A test first sets up settings, stored preferences and the service script, then
// creates the core, moves the clock with Simulate and checks what happened. MakeCore leaves
// initialization to the test, while StartedCore runs it. QuietCore and SteadyCore build on
// StartedCore to reach two resting points from which later requests and shows can be counted.
// Settings and scripts that should affect start-up must be in place before the core starts,
// because the first requests go out during it.
class TollgateTest : public MediationTest {
 protected:
  TollgateTest() {
    // The loader templates as shipped.
    const auto from = std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/MirelGames/Tollgate";
    const auto to = engine().assetsFolder() / "Resources/MirelGames/Tollgate";
    std::filesystem::create_directories(to);
    // The copy has no overwrite option, so it throws if a loader file is already there; each test
    // needs a fresh assets folder. It also does not create missing parents, hence the
    // create_directories call before it.
    std::filesystem::copy(from / "Loader", to / "Loader", std::filesystem::copy_options::recursive);
  }
  // Takes the wording of the log, such as "app open", not the script key "appOpen". Only requests
  // made to AdMob are counted.
  int Requests(std::string_view format) const {
    return Count("[Info] Tollgate: Requesting " + std::string(format) + " for network: ADMOB");
  }
  // The loader does not exist until the core is initialized, so its presence is tested before its
  // active flag.
  bool LoaderShown(const Tollgate& core) const {
    return core.appOpenLoader && core.appOpenLoader->activeSelf();
  }
  // Started with the AppOpen placement off: no first-start show, every format requested at
  // once and loaded (unless the script says otherwise), nothing on screen.
  Tollgate& QuietCore(nlohmann::json script) {
    // With no first app-open ad to wait for, start-up goes straight on to requesting every format.
    BriskSettings::Instance().AdPlacement = {
        Briskwork::Settings::AdPlacements(false, Shared::PlacementNames::AppOpen, Networks::AUTO)};
    // The script has to be set before the core starts, or the first loads would run with the
    // default outcome.
    Script(std::move(script));
    Tollgate& core = StartedCore();
    Simulate(3.0);
    return core;
  }
  // Past the first-start app-open ad: loaded after 1 s, shown, closed by the user after 3 s,
  // and the pause it left cleared.
  Tollgate& SteadyCore() {
    Tollgate& core = StartedCore();
    // Covers 1 s of loading, 3 s on screen and the resume wait, which ends within 2.5 s: 6.5 s at
    // most, so 7 s leaves a small margin.
    Simulate(7.0);
    return core;
  }
};

// Walks the whole start-up in order, stopping the clock between stages so that each check sees one
// stage finished and the next not yet begun.
TEST_F(TollgateTest, StartUpRunsConsentThenTheNetworksThenTheFirstAppOpenAd) {
  Tollgate& core = MakeCore();
  // The framework can already reach the core at this point, but must see it as not initialized
  // until the networks have reported.
  ASSERT_EQ(Shared::MediationCore::Current() != nullptr, true);
  EXPECT_FALSE(Shared::MediationCore::Current()->IsInitialized());
  int readyEvents = 0;
  Tollgate::OnNetworksInitializeEvent.Add([&] { ++readyEvents; });
  Shared::MediationStartup::Installed()->Initialize(std::nullopt, std::nullopt);
  EXPECT_NE(core.gameObject().GetComponent<TG_PrivacyConsent>(), nullptr);
  EXPECT_FALSE(core.isInitiated);  // consent first
  // Long enough for consent to finish and the components to be added, but not relied on for
  // AdMob's own ready report, which the next wait covers.
  Simulate(1.5);
  EXPECT_TRUE(core.isInitiated);
  EXPECT_NE(core.gameObject().GetComponent<TG_AdMob>(), nullptr);
  EXPECT_NE(core.gameObject().GetComponent<TG_GameAnalytics>(), nullptr);
  Simulate(1.5);
  EXPECT_TRUE(core.IsInitialized());
  EXPECT_TRUE(Shared::MediationCore::Current()->IsInitialized());
  EXPECT_EQ(readyEvents, 1);
  EXPECT_EQ(Count("[Info] Tollgate: All (1) netowrks have been initialized successfully !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: No data present on server. Reverting to default settings !"),
            1);
  // A missing mediation key stops only that network's start. AdMob has still reported, so the core
  // is ready with a count of one.
  EXPECT_EQ(Count("[Info] Tollgate: Mediation key is empty. Aborting initialization ! Please "
                  "check if mediation keys exist on server."),
            1);
  ASSERT_TRUE(core.appOpenLoader);
  EXPECT_EQ(Requests("app open"), 1);
  Simulate(1.0);  // the ad loads and is shown at once behind the loader
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB App Open Ad Displayed !"), 1);
  EXPECT_TRUE(LoaderShown(core));
  EXPECT_TRUE(core.pauseBackgroundAds);
  // The other formats are held back while the first app-open ad is pending or on screen; they are
  // requested once it closes.
  EXPECT_EQ(Requests("interstitial"), 0);
  Simulate(3.5);  // the user closes it
  EXPECT_FALSE(LoaderShown(core));
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB App Open Ad Closed !"), 1);
  EXPECT_EQ(Requests("app open"), 2);  // the next one, kept for later
  EXPECT_EQ(Requests("interstitial"), 1);
  EXPECT_EQ(Requests("rewarded"), 1);
  // Closing the ad does not lift the pause at once. The resume has a delay of its own, so the flag
  // is checked only after a further wait.
  Simulate(2.5);
  EXPECT_FALSE(core.pauseBackgroundAds);
}

// A user who answered the consent form on an earlier run is not asked again: mediation starts
// inside Initialize, before a frame has run and although the consent platform never answers.
struct ReturningUserCase {
  const char* name;
  std::optional<int> stored;  // the "ConsentState" preference; none: never answered
  // Expected value of isInitiated right after Initialize, and of the later ready state, since
  // nothing else in these cases can end the wait for consent.
  bool startsAtOnce;
  bool personalised;
};

class StoredConsentStartTest : public TollgateTest,
                               public ::testing::WithParamInterface<ReturningUserCase> {};

TEST_P(StoredConsentStartTest, AStoredAnswerStartsMediationAtOnce) {
  // Must be written before Initialize, which reads the stored answer. With no value the preference
  // is left unset, which is the case of a user who never answered.
  if (GetParam().stored) engine().preferences().SetInt("ConsentState", *GetParam().stored);
  // The form is required but never answered, so a core that starts can only have done so from the
  // stored preference.
  Script({{"consent", {{"required", true}, {"answer", "wait"}}}});
  Tollgate& core = MakeCore();
  core.Initialize(std::nullopt, std::nullopt);
  // Checked with no simulated time in between: a start that came even one frame later would fail
  // here.
  EXPECT_EQ(core.isInitiated, GetParam().startsAtOnce);
  Simulate(3.0);
  EXPECT_EQ(core.IsInitialized(), GetParam().startsAtOnce);
  EXPECT_EQ(Requests("app open"), GetParam().startsAtOnce ? 1 : 0);
  // The consent value is compared only where an answer was stored; without one there is no
  // decision to check.
  if (GetParam().startsAtOnce) {
    EXPECT_EQ(core.GetConsentState(), GetParam().personalised);
  }
}

// A stored 1 starts mediation with personalised ads and a stored 2 starts it without them. Refusal
// is an answer too, so it does not hold up the start.
INSTANTIATE_TEST_SUITE_P(StoredAnswers, StoredConsentStartTest,
                         ::testing::Values(ReturningUserCase{"Accepted", 1, true, true},
                                           ReturningUserCase{"Refused", 2, true, false},
                                           // The form waits for the person, and mediation with it.
                                           ReturningUserCase{"NeverAnswered", std::nullopt, false,
                                                             false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadyCountCase {
  const char* name;
  std::vector<Networks> priority;
  // Whether one report, the one from AdMob, is enough to make the core ready with this list.
  bool initialized;
};

class ReadyCountTest : public TollgateTest, public ::testing::WithParamInterface<ReadyCountCase> {};

// Readiness compares the reports received with the list length. One entry gives 1 of 1 and is
// ready; two entries give 1 of 2 and keep waiting; an empty list gives 1 against 0, which does not
// count as ready either.
TEST_P(ReadyCountTest, ThePriorityListLengthIsTheNumberOfNetworksToWaitFor) {
  tg().NetworkPriority = GetParam().priority;
  Tollgate& core = StartedCore();
  EXPECT_EQ(core.maxNetworks, static_cast<std::int32_t>(GetParam().priority.size()));
  // AdMob starts and reports whatever the list holds, even when it is empty, so the counter is the
  // same in each case.
  EXPECT_EQ(core.networkCounter, 1);  // AdMob reported
  EXPECT_EQ(core.IsInitialized(), GetParam().initialized);
  // The loader and the first app-open request both depend on readiness, so neither may appear
  // while the count is short.
  EXPECT_EQ(core.appOpenLoader.IsNone(), !GetParam().initialized);
  EXPECT_EQ(Requests("app open"), GetParam().initialized ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadyCountTest,
    ::testing::Values(ReadyCountCase{"AdMobAlone", {Networks::ADMOB}, true},
                      // The mediation network has no adapter here and never reports.
                      ReadyCountCase{
                          "AdMobAndMediation", {Networks::ADMOB, Networks::MEDIATION}, false},
                      ReadyCountCase{"Empty", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server's list replaces the stored priority but not the number of reports waited for. Were
// the count raised to 2, the core would never become ready here, because only AdMob reports.
TEST_F(TollgateTest, TheServersLongerPriorityListDoesNotChangeTheCount) {
  Shared::AdConfig config;
  config.Platform = "Google";
  // The server sends the list as text holding network numbers: "[0,1]" becomes ADMOB followed by
  // MEDIATION.
  config.ConfigData = Shared::ConfigData{.AdTimer = 3.0f, .NetworkPriority = "[0,1]"};
  Tollgate& core = MakeCore();
  core.Initialize(std::vector<Shared::AdConfig>{config}, std::nullopt);
  Simulate(3.0);
  EXPECT_EQ(core.maxNetworks, 1);
  EXPECT_TRUE(core.IsInitialized());
  EXPECT_EQ(tg().NetworkPriority, (std::vector<Networks>{Networks::ADMOB, Networks::MEDIATION}));
  EXPECT_FLOAT_EQ(core.adTimer, 3.0f);
}

// While consent is pending a second Initialize only replaces the lists. The values are read once
// consent is done, so the later key and campaigns win and mediation still starts once.
TEST_F(TollgateTest, InitializeTwiceBeforeConsentKeepsTheLatestListsAndOneConsent) {
  Shared::AdConfig first;
  first.Platform = "Google";
  first.AdIds = Shared::AdIds{.ISKey = "first-key"};
  Shared::AdConfig second = first;
  second.AdIds->ISKey = "second-key";
  // In test mode the core would take a demo key and the two server keys could not be told apart.
  Shared::SharedUtils::TestAds = false;
  Tollgate& core = MakeCore();
  core.Initialize(std::vector<Shared::AdConfig>{first}, std::nullopt);
  core.Initialize(std::vector<Shared::AdConfig>{second},
                  std::vector<Shared::CampaignData>{Shared::CampaignData{.ProjectId = 7}});
  // The second call must find the consent component already there and not add another.
  EXPECT_EQ(core.gameObject().GetComponents<TG_PrivacyConsent>().size(), 1u);
  Simulate(3.0);
  EXPECT_EQ(tg().MEDKEY_Google, "second-key");
  EXPECT_EQ(core.MED_KEY, "second-key");
  ASSERT_TRUE(core.CampaignsData());
  EXPECT_EQ(core.CampaignsData()->at(0).ProjectId, 7);
  EXPECT_EQ(Count("[Info] Tollgate: Initializing Mediation !"), 1);
  // After start-up only the stored lists change.
  core.Initialize(std::nullopt, std::nullopt);
  Simulate(1.0);
  // The call without lists does overwrite the stored configuration with nothing, yet it starts
  // neither mediation nor a second AdMob adapter.
  EXPECT_FALSE(core.adConfigs);
  EXPECT_EQ(Count("[Info] Tollgate: Initializing Mediation !"), 1);
  EXPECT_EQ(core.gameObject().GetComponents<TG_AdMob>().size(), 1u);
}

class DemoKeyTest
    : public TollgateTest,
      public ::testing::WithParamInterface<std::pair<Shared::Platforms, const char*>> {};

TEST_P(DemoKeyTest, TestModeChoosesTheDemoKeyPerPlatform) {
  tg().Platform = GetParam().first;
  // Both platform keys are filled in so that a pass shows the demo key taking precedence over
  // them.
  tg().MEDKEY_Google = tg().MEDKEY_Apple = "asset-key";
  Shared::SharedUtils::TestAds = true;
  Tollgate& core = MakeCore();
  core.Initialize(std::vector<Shared::AdConfig>{}, std::nullopt);
  Simulate(1.5);
  ASSERT_TRUE(core.isInitiated);
  EXPECT_EQ(core.MED_KEY, GetParam().second);
}

// UDP shares the demo key of Google; Apple has its own.
INSTANTIATE_TEST_SUITE_P(Platforms, DemoKeyTest,
                         ::testing::Values(std::pair{Shared::Platforms::Google, "85460dcd"},
                                           std::pair{Shared::Platforms::Apple, "8545d445"},
                                           std::pair{Shared::Platforms::UDP, "85460dcd"}));

TEST_F(TollgateTest, OutsideTestModeTheSettingsKeyIsUsedAndUdpHasNone) {
  tg().Platform = Shared::Platforms::UDP;
  // A Google key is present to show that UDP does not borrow it outside test mode, although it
  // does share the demo key.
  tg().MEDKEY_Google = "asset-key";
  Shared::SharedUtils::TestAds = false;
  Tollgate& core = MakeCore();
  core.Initialize(std::vector<Shared::AdConfig>{}, std::nullopt);
  Simulate(1.5);
  ASSERT_TRUE(core.isInitiated);
  EXPECT_EQ(core.MED_KEY, "");
  EXPECT_EQ(Count("[Info] Tollgate: Mediation key is empty. Aborting initialization ! Please "
                  "check if mediation keys exist on server."),
            1);
}

// Each pass tries AdMob, which has no fill, then the mediation entry, which has no app-open
// support, and only then counts as failed. The wait after a failed pass doubles from 2 s and stays
// at 64 s.
TEST_F(TollgateTest, AppOpenBackOffGrowsToSixtyFourSeconds) {
  tg().NetworkPriority = {Networks::ADMOB, Networks::MEDIATION};
  Script({{"admob", {{"appOpen", {{"load", "noFill"}, {"latency", 0.0}}}}}});
  Tollgate& core = StartedCore();
  // Raises the count from 1 to 2 to match the two-entry list; without it the core would stay
  // uninitialized and request nothing.
  core.NetworkInitialized();  // the mediation network's report, as its adapter would send it
  ASSERT_TRUE(core.IsInitialized());
  std::vector<double> failures;
  Tollgate::OnAppOpenLoadFailedEvent.Add([&] { failures.push_back(Platform::Time::time()); });
  // Sums the seven expected waits, 190 s, and adds 1 s so that the last retry falls inside the
  // window.
  Simulate(2.0 + 4 + 8 + 16 + 32 + 64 + 64 + 1.0);
  EXPECT_GE(Count("[Info] Tollgate: MEDIATION App Open Ad Support not available!"), 7);
  // Seven gaps need eight recorded failures, and the loop below reads one element past the gap it
  // checks.
  ASSERT_GE(failures.size(), 8u);
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // The tolerance absorbs the rounding of waits to whole frames.
    EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.2);
  }
  // A load that succeeds resets the count.
  Script({{"admob", {{"appOpen", {{"load", "fill"}, {"latency", 0.0}}}}}});
  // One second more than the longest wait, so the pending retry is sure to run and, with no
  // latency, to load.
  Simulate(65.0);
  EXPECT_EQ(core.appOpenRetryAttempt, 0);
}

// Each delayed step of the formats and the clock it waits on. At a time scale of 0.01 (the
// game's pause) game-time waits nearly stop and real-time waits run on.
struct ClockCase {
  const char* name;
  nlohmann::json script;
  // Starts the wait under test. The back-off cases do nothing here because their loads already
  // failed during QuietCore and a retry is pending.
  std::function<void(Tollgate&)> act;
  const char* progressLine;  // counted; none: the background-ad pause lifted
  // True if the wait must finish while game time is nearly stopped.
  bool realTime;
  // Lets the test framework print the case by name; without it the object would be dumped as raw
  // bytes.
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class WaitClockTest : public TollgateTest, public ::testing::WithParamInterface<ClockCase> {
 protected:
  // Turns both kinds of evidence into a number that grows: a count of log lines, or 0 while paused
  // and 1 once the pause is lifted.
  int Progress(const Tollgate& core) const {
    if (GetParam().progressLine == nullptr) return core.pauseBackgroundAds ? 0 : 1;
    return Count(GetParam().progressLine);
  }
};

TEST_P(WaitClockTest, AtTimeScaleOneHundredthOnlyRealTimeWaitsRunOn) {
  Tollgate& core = QuietCore(GetParam().script);
  // At this scale the next 20 s move game time by only 0.2 s, too little for the game-time waits
  // tested here to finish.
  engine().time().timeScale = 0.01;
  GetParam().act(core);
  // Taken after the action, so a line logged directly by the call is not mistaken for the delayed
  // step.
  const int before = Progress(core);
  Simulate(20.0);
  EXPECT_EQ(Progress(core) > before, GetParam().realTime);
  engine().time().timeScale = 1.0;
  Simulate(20.0);
  // Back at normal speed, every case must have moved on, including those that made no progress
  // before.
  EXPECT_GT(Progress(core), before);  // a game-time wait was slowed, not dropped
}

constexpr const char* kAppOpenRequest = "[Info] Tollgate: Requesting app open for network: ADMOB";
constexpr const char* kInterstitialRequest =
    "[Info] Tollgate: Requesting interstitial for network: ADMOB";
constexpr const char* kRewardedRequest = "[Info] Tollgate: Requesting rewarded for network: ADMOB";

// The failed-show cases start at index 1, past the end of the one-entry list, so the pass fails at
// once and schedules a request. For interstitials that request finds the ad from start-up still
// loaded, so its evidence is the "already loaded" line and not a new request.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitClockTest,
    ::testing::Values(
        ClockCase{"AppOpenBackOff",
                  {{"admob", {{"appOpen", {{"load", "noFill"}}}}}},
                  [](Tollgate&) {},
                  kAppOpenRequest,
                  false},
        ClockCase{"AppOpenFailedShow", nlohmann::json::object(),
                  [](Tollgate& core) { core.ShowAppOpen(1, false); }, kAppOpenRequest, false},
        ClockCase{"InterstitialBackOff",
                  {{"admob", {{"interstitial", {{"load", "noFill"}}}}}},
                  [](Tollgate&) {},
                  kInterstitialRequest,
                  true},
        ClockCase{"InterstitialFailedShow", nlohmann::json::object(),
                  [](Tollgate& core) { core.ShowInterstitial("LevelComplete", Networks::AUTO, 1); },
                  "[Info] Tollgate: Interstitial already loaded for network: ADMOB", true},
        ClockCase{"RewardedBackOff",
                  {{"admob", {{"rewarded", {{"load", "noFill"}}}}}},
                  [](Tollgate&) {},
                  kRewardedRequest,
                  false},
        ClockCase{"RewardedFailedShow", nlohmann::json::object(),
                  [](Tollgate& core) { core.ShowRewardedVideo("FreeCoins", 1); }, kRewardedRequest,
                  false},
        ClockCase{"BackgroundAdsResume", nlohmann::json::object(),
                  [](Tollgate& core) {
                    // The pause puts the flag up first, so progress starts at 0 and can only rise
                    // when the delayed resume ends.
                    core.PauseBackgroundAds();
                    core.ResumeBackgroundAds();
                  },
                  nullptr, true},
        ClockCase{
            "AppOpenOnReturnToForeground", nlohmann::json::object(),
            [](Tollgate& core) { core.OnAppStateChange(Platform::AdMobAppState::Foreground); },
            "[Info] Tollgate: Showing App Open for network: ADMOB", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed show while a retry of the same format already waits, or a second failing pass, must
// not start a second chain of requests: the load rate stays that of one back-off.
struct RetryCase {
  const char* name;
  // The key of the format in the service script, which differs from its wording in the log:
  // "appOpen" against "app open".
  const char* format;
  std::function<void(Tollgate&)> failedShow;
  const char* requestLine;
  friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class RetryChainTest : public TollgateTest, public ::testing::WithParamInterface<RetryCase> {};

// Counts requests over a window after the waits have reached their ceiling. With 64 s between
// retries, 120 s holds one or two requests from a single chain; the five chains that could arise
// here would make at least five.
TEST_P(RetryChainTest, FailedShowsDuringABackOffDoNotMultiplyTheRetries) {
  Tollgate& core =
      QuietCore({{"admob", {{GetParam().format, {{"load", "noFill"}, {"latency", 0.0}}}}}});
  // Four failures 3 s apart each ask for a retry while the back-off from start-up is still
  // waiting.
  for (int i = 0; i < 4; ++i) {
    GetParam().failedShow(core);
    Simulate(3.0);  // far enough apart that each would run a chain of its own
  }
  Simulate(130.0);  // the back-off has reached its 64 s ceiling
  const int before = Count(GetParam().requestLine);
  Simulate(120.0);
  const int requests = Count(GetParam().requestLine) - before;
  EXPECT_GE(requests, 1);  // still retrying
  EXPECT_LE(requests, 2);  // ... at the pace of one chain
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RetryChainTest,
    ::testing::Values(
        RetryCase{"AppOpen", "appOpen", [](Tollgate& core) { core.ShowAppOpen(1, false); },
                  kAppOpenRequest},
        RetryCase{"Interstitial", "interstitial",
                  [](Tollgate& core) { core.ShowInterstitial("LevelComplete", Networks::AUTO, 1); },
                  kInterstitialRequest},
        RetryCase{"Rewarded", "rewarded",
                  [](Tollgate& core) { core.ShowRewardedVideo("FreeCoins", 1); },
                  kRewardedRequest}),
    [](const auto& info) { return std::string(info.param.name); });

// Two retries could be pending here, one from the no-fill back-off and one from the failed show.
// The successful load has to cancel them, since an app-open request replaces an ad that is already
// loaded.
TEST_F(TollgateTest, ALoadThatSucceedsDropsTheRetryThatWasWaiting) {
  Tollgate& core = QuietCore({{"admob", {{"appOpen", {{"load", "noFill"}, {"latency", 0.0}}}}}});
  core.ShowAppOpen(1, false);  // nothing to show: a request in 5 s
  Script({{"admob", {{"appOpen", {{"load", "fill"}, {"latency", 0.0}}}}}});
  core.RequestAppOpen(0);  // loads at once
  Simulate(0.5);
  // Confirms that the ad is in place before the count is taken; otherwise the unchanged count
  // below would prove nothing.
  ASSERT_TRUE(core.IsAppOpenAvailable(0));
  const int before = Requests("app open");
  // Longer than the 64 s ceiling, so any retry left over from either source would have fired.
  Simulate(70.0);
  // A late retry would have thrown the loaded ad away for a new request.
  EXPECT_EQ(Requests("app open"), before);
  EXPECT_TRUE(core.IsAppOpenAvailable(0));
}

TEST_F(TollgateTest, ANegativeIndexEndsThePassInsteadOfReadingBeforeTheList) {
  Tollgate& core = QuietCore(nlohmann::json::object());
  core.ShowAppOpen(-1, false);
  core.ShowInterstitial("LevelComplete", Networks::AUTO, -1);
  core.ShowRewardedVideo("FreeCoins", -1);
  // Exactly one no-fill message per format shows that the pass ended at once and did not go on
  // through the list.
  EXPECT_EQ(Count("[Info] Tollgate: App Open Ad Failed to show: No Fill !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: Interstitial Ad Failed to show: No Fill !"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: Rewarded Ad Failed to show: No Fill !"), 1);
  const int appOpenRequests = Requests("app open");
  const int rewardedRequests = Requests("rewarded");
  core.RequestAppOpen(-1);
  core.RequestRewarded(-1);
  Simulate(20.0);  // the retries ask from the start of the list
  EXPECT_GT(Requests("app open"), appOpenRequests);
  EXPECT_GT(Requests("rewarded"), rewardedRequests);
  // A placement bound to a network finds that network's index by itself.
  int shown = 0;
  Platform::Subscription s = Tollgate::OnInterstitialAdShownEvent.Subscribe([&] { ++shown; });
  // With a named network the index passed in is ignored, so even -1 shows the loaded ad.
  core.ShowInterstitial("LevelComplete", Networks::ADMOB, -1);
  EXPECT_EQ(shown, 1);
}

// RequestAppOpen clears the load-success subscribers and ShowAppOpen clears the close subscribers.
// Game code has to subscribe after each such call; a handler added before it is silently lost.
TEST_F(TollgateTest, GameSubscribersAreDroppedByTheNextAppOpenRequestAndShow) {
  Tollgate& core = QuietCore(nlohmann::json::object());
  int droppedLoads = 0;
  int keptLoads = 0;
  Tollgate::OnAppOpenLoadSuccessEvent.Add([&] { ++droppedLoads; });
  core.RequestAppOpen(0);
  Tollgate::OnAppOpenLoadSuccessEvent.Add([&] { ++keptLoads; });
  // Covers the 1 s load, so a handler that was still attached would have been called.
  Simulate(1.5);
  EXPECT_EQ(droppedLoads, 0);
  EXPECT_EQ(keptLoads, 1);
  int droppedCloses = 0;
  Tollgate::OnAppOpenClosedEvent.Add([&] { ++droppedCloses; });
  core.ShowAppOpen(0, false);
  int keptCloses = 0;
  Tollgate::OnAppOpenClosedEvent.Add([&] { ++keptCloses; });
  // Covers the 3 s the ad stays on screen before the user closes it.
  Simulate(4.0);
  EXPECT_EQ(droppedCloses, 0);
  EXPECT_EQ(keptCloses, 1);
}

TEST_F(TollgateTest, QuittingTheAppSendsTheQuitEvent) {
  // The quit event goes through the analytics component, which exists only once start-up has
  // passed consent.
  StartedCore();
  Quit();
  EXPECT_EQ(Count("[Info] Tollgate: GameAnalytics: Design Event -> Event Name : app_quit"), 1);
}

// The resume begins at 0 s, the pause comes at 1 s and the check at 2.5 s, by which time the old
// resume would have ended. A new pause must therefore stop the waiting resume and not just set the
// flag again.
TEST_F(TollgateTest, APauseCancelsAResumeThatWasStillWaiting) {
  Tollgate& core = SteadyCore();
  ASSERT_FALSE(core.pauseBackgroundAds);
  core.ResumeBackgroundAds();
  Simulate(1.0);
  core.PauseBackgroundAds();
  Simulate(1.5);  // the old resume would have cleared the pause here
  EXPECT_TRUE(core.pauseBackgroundAds);
  core.ResumeBackgroundAds();
  core.ResumeBackgroundAds();  // two resumes in a row: the first to finish clears it
  Simulate(2.5);
  EXPECT_FALSE(core.pauseBackgroundAds);
}

TEST_F(TollgateTest, AnAppOpenAdThatFailsToShowHidesTheLoaderResumesAndRequestsAgain) {
  // Only the show fails; the load keeps its normal outcome, so the failure comes after the loader
  // is already involved.
  Script({{"admob", {{"appOpen", {{"show", "fail"}}}}}});
  Tollgate& core = StartedCore();
  Simulate(1.5);  // loaded, asked to show, failed
  EXPECT_FALSE(LoaderShown(core));
  // The first request and the replacement for the ad that could not be shown.
  EXPECT_EQ(Requests("app open"), 2);
  Simulate(2.5);
  EXPECT_FALSE(core.pauseBackgroundAds);
  EXPECT_EQ(Requests("interstitial"), 1);  // the first-start requests still happen
}

TEST_F(TollgateTest, AnInterstitialThatFailsToShowResumesAndRequestsAgain) {
  Tollgate& core = SteadyCore();
  // Set after the interstitial has loaded: the outcome of a show is decided when it is shown, not
  // when it was requested.
  Script({{"admob", {{"interstitial", {{"show", "fail"}}}}}});
  int closed = 0;
  Tollgate::OnInterstitialAdClosedEvent.Add([&] { ++closed; });
  const int before = Requests("interstitial");
  core.ShowInterstitial("LevelComplete", Networks::AUTO, 0);
  // The pause is set by the attempt itself, before the failure is known, which is why the failure
  // path must lift it again.
  EXPECT_TRUE(core.pauseBackgroundAds);
  Simulate(0.5);
  // A failed show also raises the closed event, so game code that waits for the ad to end is not
  // left hanging.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Requests("interstitial"), before + 1);
  Simulate(2.5);
  EXPECT_FALSE(core.pauseBackgroundAds);
}

TEST_F(TollgateTest, InterstitialShowsPerPlacementNetwork) {
  struct Case {
    const char* name;
    std::vector<Networks> priority;
    Networks placementNetwork;
    bool shown;
  };
  // With AUTO the show walks the list, so MEDIATION at index 0 fails and ADMOB at index 1 is used.
  // A bound placement does not fall back: MEDIATION shows nothing although AdMob has an ad, and
  // ADMOB shows even when the list does not contain it.
  const std::vector<Case> cases = {
      {"auto", {Networks::ADMOB}, Networks::AUTO, true},
      {"auto falls back", {Networks::MEDIATION, Networks::ADMOB}, Networks::AUTO, true},
      {"bound to the absent network", {Networks::ADMOB}, Networks::MEDIATION, false},
      {"bound to a network not in the list",
       {Networks::MEDIATION, Networks::MEDIATION},
       Networks::ADMOB,
       true},
  };
  Tollgate& core = SteadyCore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed on a running core, because each show reads the current list.
    tg().NetworkPriority = c.priority;
    int shown = 0;
    // Declared after the counter its callback refers to, so it is destroyed first at the end of
    // each round.
    Platform::Subscription s = Tollgate::OnInterstitialAdShownEvent.Subscribe([&] { ++shown; });
    core.ShowInterstitial("LevelComplete", c.placementNetwork, 0);
    EXPECT_EQ(shown, c.shown ? 1 : 0);
    // Each round needs a freshly loaded ad, or a missing show could be blamed on the previous
    // case.
    Simulate(6.5);  // closed, re-requested, loaded, pause cleared
  }
}

TEST_F(TollgateTest, RewardedIsGrantedOnlyWhenWatchedToTheEnd) {
  struct Case {
    std::string watch;
    int complete;
    int failed;
  };
  Tollgate& core = SteadyCore();
  // A full watch raises only the complete event and an early close only the failed event; the
  // reward hangs on the first.
  for (const Case& c : std::vector<Case>{{"full", 1, 0}, {"early", 0, 1}}) {
    SCOPED_TRACE(c.watch);
    Script({{"admob", {{"rewarded", {{"watch", c.watch}}}}}});
    int complete = 0;
    int failed = 0;
    // Subscribes through the interface the framework uses, so the test also covers the passing on
    // of the core's events.
    Platform::Subscription a =
        Shared::MediationCore::Current()->OnRewardedVideoCompleteEvent.Subscribe(
            [&] { ++complete; });
    Platform::Subscription b =
        Shared::MediationCore::Current()->OnRewardedVideoFailedEvent.Subscribe([&] { ++failed; });
    ASSERT_TRUE(Briskwork::AdsManager::IsRewardVideoAvailable());
    const int before = Requests("rewarded");
    Briskwork::AdsManager::ShowRewardedVideo("FreeCoins");
    EXPECT_TRUE(core.pauseBackgroundAds);
    Simulate(7.0);  // video, close, re-request
    EXPECT_EQ(complete, c.complete);
    EXPECT_EQ(failed, c.failed);
    // One new request follows each video, whether or not the reward was granted.
    EXPECT_EQ(Requests("rewarded"), before + 1);
    Simulate(2.5);
    EXPECT_FALSE(core.pauseBackgroundAds);
  }
}

TEST_F(TollgateTest, RewardedWithNothingLoadedFailsAndRequestsLater) {
  BriskSettings::Instance().EnableAdvertisements = false;  // rewarded videos are still offered
  Script({{"admob", {{"rewarded", {{"load", "noFill"}}}}}});
  Tollgate& core = SteadyCore();
  int failed = 0;
  Tollgate::OnRewardedVideoFailedEvent.Add([&] { ++failed; });
  core.ShowRewardedVideo("RevivePlayer", 0);
  // The failure is raised inside the call, with no simulated time needed, so the game can react at
  // once.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Count("[Info] Tollgate: Rewarded Ad Failed to show: No Fill !"), 1);
  // The warning comes from trying AdMob itself; the no-fill line above reports that the whole pass
  // found nothing.
  EXPECT_EQ(Count("[Warning] Tollgate: Cannot show ADMOB rewarded ad."), 1);
}

TEST_F(TollgateTest, AdsSwitchedOffRefuseAppOpenAndInterstitials) {
  BriskSettings::Instance().EnableAdvertisements = false;
  Tollgate& core = StartedCore();
  EXPECT_EQ(Count("[Info] Tollgate: Cannot request app open ads: Ads State (False | Ads Removed "
                  "(False)"),
            1);
  EXPECT_EQ(Count("[Info] Tollgate: Cannot initialize MirelAds: Ads State (False | Ads Removed "
                  "(False)"),
            1);
  // With app-open ads refused there is no first ad to wait for, and rewarded videos do not depend
  // on the advertisement switch.
  EXPECT_EQ(Requests("rewarded"), 1);  // the first-start requests ran at once
  core.ShowInterstitial("MainMenu", Networks::AUTO, 0);
  EXPECT_EQ(Count("[Info] Tollgate: Cannot show interstitial ad: Ads State (False | Ads Removed "
                  "(False)"),
            1);
}

TEST_F(TollgateTest, ASceneChangeBeforeTheNetworksAreReadyEndsTheFirstStartChance) {
  // MakeCore is used so that the test can stop between consent and the networks' report, which
  // StartedCore would run past.
  Tollgate& core = MakeCore();
  core.Initialize(std::nullopt, std::nullopt);
  while (!core.isInitiated) Step();  // consent done, AdMob still starting
  ASSERT_FALSE(core.isInitialized);
  // Raises the event with the current scene; no scene is really loaded, as only the core's handler
  // matters here.
  engine().sceneManager().activeSceneChanged.Invoke(*engine().ActiveScene());
  EXPECT_TRUE(core.appOpenShownAtfirstStart);
  Simulate(3.0);
  EXPECT_TRUE(core.IsInitialized());
  EXPECT_EQ(Requests("interstitial"), 0);  // RequestAds was not called
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB App Open Ad Displayed !"), 0);
  // Initialization still completes, but neither the ad nor the first-start requests ran, so this
  // flag keeps its initial value.
  EXPECT_TRUE(core.firstStart);
}

// Differs from the previous test in timing alone: the core is already initialized, so the scene
// change triggers the other formats' requests but does not cancel the app-open ad being loaded.
TEST_F(TollgateTest, ASceneChangeWhileTheFirstAppOpenLoadsStillShowsIt) {
  Tollgate& core = StartedCore();  // initialized, app open requested
  engine().sceneManager().activeSceneChanged.Invoke(*engine().ActiveScene());
  // Normally 0 until the first app-open ad closes; here the scene change has brought the request
  // forward.
  EXPECT_EQ(Requests("interstitial"), 1);
  Simulate(1.5);
  EXPECT_EQ(Count("[Info] Tollgate: ADMOB App Open Ad Displayed !"), 1);
  EXPECT_TRUE(core.pauseBackgroundAds);
}

TEST_F(TollgateTest, EventsReachAnalyticsLowerCasedAndSecretsAreNeverLogged) {
  Shared::SharedUtils::Signature = "SIGNATURE-do-not-log-0123456789abcdef";
  tg().UserSignature = Shared::SharedUtils::Signature;
  Shared::AdConfig config;
  config.Platform = "Google";
  config.AdIds = Shared::AdIds{.GAGameKey = "game-key-1", .GASecretKey = "SECRET-do-not-log-42"};
  Tollgate& core = MakeCore();
  core.Initialize(std::vector<Shared::AdConfig>{config}, std::nullopt);
  Simulate(10.0);
  Briskwork::EventsManager::PlayButtonEvent();
  Briskwork::EventsManager::GenericDesignEvent("Level_Started");
  // Not checked by itself; it adds the progression path to the log that is searched below.
  core.ProgressionComplete("World", 3);
  EXPECT_EQ(Count("[Info] Tollgate: GameAnalytics: Design Event -> Event Name : play_btn"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: GameAnalytics: Design Event -> Event Name : level_started"), 1);
  // Runs last so that start-up and all the events above are covered by the search.
  for (const std::string& line : Lines()) {
    EXPECT_EQ(line.find("SECRET-do-not-log-42"), std::string::npos) << line;
    // Searches for the beginning of the value only, so a shortened form in the log would be caught
    // as well.
    EXPECT_EQ(line.find("SIGNATURE-do-not-log"), std::string::npos) << line;
  }
}

TEST_F(TollgateTest, TheAdsFacadeShowsThroughTheCoreUntilAdsAreRemoved) {
  using Briskwork::AdsManager;
  using Briskwork::Settings::AdPlacements;
  BriskSettings::Instance().AdPlacement = {
      AdPlacements(true, Shared::PlacementNames::LevelComplete, Networks::AUTO)};
  Briskwork::Controllers::SaveData::Instance = std::make_unique<Briskwork::Controllers::SaveData>();
  int interstitials = 0;
  int rewarded = 0;
  Tollgate::OnInterstitialAdShownEvent.Add([&] { ++interstitials; });
  Tollgate::OnRewardedVideoOpenEvent.Add([&] { ++rewarded; });
  // A core need not exist for this query; it must answer false until one is initialized.
  EXPECT_FALSE(AdsManager::IsTGAvailable());  // not yet initialized
  SteadyCore();
  ASSERT_TRUE(AdsManager::IsTGAvailable());
  EXPECT_TRUE(AdsManager::ShowAds(Shared::PlacementNames::LevelComplete));
  EXPECT_EQ(interstitials, 1);
  Simulate(6.5);  // closed, loaded again, resumed
  AdsManager::PermenantRemoveAds();
  // The facade still returns true after ads are removed although nothing is shown, so the result
  // must not be read as proof of a show. The unchanged count is what proves it.
  EXPECT_TRUE(AdsManager::ShowAds(Shared::PlacementNames::LevelComplete));
  EXPECT_EQ(interstitials, 1);
  // Removing ads covers interstitials but not rewarded videos, which the player asks for.
  AdsManager::ShowRewardedVideo("FreeCoins");
  EXPECT_EQ(rewarded, 1);
}

TEST_F(TollgateTest, ForwardersWithoutAnalyticsDoNothing) {
  // Without Initialize no analytics component is added, so the forwarders have nothing to forward
  // to and must tolerate that.
  Tollgate& core = MakeCore();
  // Drops whatever creating the core logged, so that an empty log speaks only for the three calls
  // below.
  log_.Clear();
  core.PlayButtonEvent();
  core.ResourceAddedEvent("Coins", 5.0f, "reward", "level");
  core.MirelAdClicked("Other Game");
  EXPECT_TRUE(Lines().empty());
}

TEST_F(TollgateTest, TheGameStateObjectCreatesTheCoreByItsTypeName) {
  // The manager is a singleton that outlives a test; resetting it makes the next Instance call
  // create it anew.
  Briskwork::Controllers::GameManager::ResetInstance();
  Briskwork::Controllers::GameManager::Instance();
  ASSERT_TRUE(Tollgate::Instance);
  EXPECT_EQ(Tollgate::Instance->gameObject().name, "Tollgate");
  EXPECT_NE(Shared::MediationStartup::Installed(), nullptr);
  // A second creation keeps the first core.
  Tollgate* first = Tollgate::Instance.Get();
  Briskwork::Controllers::GameManager::ResetInstance();
  Briskwork::Controllers::GameManager::Instance();
  // Lets one frame pass, so that work put off by the second creation is done before the instances
  // are compared.
  Step();
  EXPECT_EQ(Tollgate::Instance.Get(), first);
  // Leaves no manager behind for the tests that follow.
  Briskwork::Controllers::GameManager::ResetInstance();
}

}  // namespace
}  // namespace TollgateTesting
