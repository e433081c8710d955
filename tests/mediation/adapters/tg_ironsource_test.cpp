// The IronSource / LevelPlay adapter on the simulated LevelPlay SDK, on the core's object as the
// core adds it: what it tells the SDK before the start (consent, meta data, validation), its
// flags and notifications per format, its log lines with the ad-info tail, and the delayed
// interstitial show.

#include <string>
#include <utility>
#include <vector>

#include "../core/mediation_fixture.h"
#include "mediation/adapters/tg_ironsource.h"
#include "platform/services/level_play.h"
#include "platform/services/service_call_log.h"

namespace TollgateTesting {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class IronSourceAdapterTest : public MediationTest {
 protected:
  Platform::LevelPlay& sdk() { return engine().System<Platform::LevelPlay>(); }
  // Without a name this returns all calls made to the SDK, in order, which is how the tests
  // compare the first and the last of them.
  std::vector<Platform::ServiceCall> Calls(std::string_view name = {}) {
    return engine().System<Platform::ServiceCallLog>().CallsTo("levelplay", name);
  }
  // The adapter on a core that has not started, with the consent the core read.
  TG_IronSource& MakeAdapter(bool consent = true) {
    Tollgate& core = MakeCore();
    // Writes the consent straight into the core, which has not started here. It must be there
    // before Initialize, since the adapter passes it to the SDK before the start.
    core.ConsentState = consent;
    TG_IronSource& adapter = core.gameObject().AddComponent<TG_IronSource>();
    // Pairs each event with a short word, so that a test can compare a whole sequence of
    // notifications as one list of strings.
    const std::pair<Platform::Event<>*, const char*> all[] = {
        {&adapter.OnNetworkInitializeSuccess, "ready"},
        {&adapter.OnBannerShowEvent, "bannerShow"},
        {&adapter.OnBannerHideEvent, "bannerHide"},
        {&adapter.OnBannerDestroyEvent, "bannerDestroy"},
        {&adapter.OnBannerLoadSuccess, "bannerLoaded"},
        {&adapter.OnBannerLoadFailed, "bannerFailed"},
        {&adapter.OnInterstitialShowEvent, "interstitialShow"},
        {&adapter.OnInterstitialCloseEvent, "interstitialClose"},
        {&adapter.OnInterstitialLoadSuccessEvent, "interstitialLoaded"},
        {&adapter.OnInterstitialLoadFailedEvent, "interstitialFailed"},
        {&adapter.OnRewardedShowEvent, "rewardedShow"},
        {&adapter.OnRewardedCloseEvent, "rewardedClose"},
        {&adapter.OnRewardedCompleteEvent, "rewardedComplete"},
        {&adapter.OnRewardedLoadSuccessEvent, "rewardedLoaded"},
        {&adapter.OnRewardedLoadFailedEvent, "rewardedFailed"},
    };
    for (const auto& [event, name] : all) {
      // The handler keeps its own copy of the word, because it is called long after this loop has
      // ended.
      std::string word = name;
      subs_.push_back(event->Subscribe([this, word] { events.push_back(word); }));
    }
    return adapter;
  }
  // A script for the start or for the first rewarded video has to be set before this call, as both
  // are over when it returns. Their "ready" and "rewardedLoaded" are cleared, so a test begins
  // with an empty list.
  TG_IronSource& StartedAdapter(bool consent = true) {
    TG_IronSource& adapter = MakeAdapter(consent);
    adapter.Initialize("app-key-0123456789");
    Simulate(2.0);  // started, the first rewarded video loaded
    events.clear();
    return adapter;
  }
  // Returns a list of pairs and not a map, so the order of the keys and any repeated key stay
  // visible to the comparison.
  Pairs MetaData() {
    Pairs pairs;
    for (const Platform::ServiceCall& call : Calls("SetMetaData")) {
      pairs.emplace_back(call.Arg("key"), call.Arg("value"));
    }
    return pairs;
  }

  // Declared before `subs_` and so destroyed after it: the handlers write into this list, which
  // must not go first.
  std::vector<std::string> events;

 private:
  std::vector<Platform::Subscription> subs_;
};

// The meta data as the SDK receives it, in order, for an app for children and one for everyone.
struct ChildCase {
  const char* name;
  bool childDirected;
  Pairs expected;
};

// Builds the expected list of 21 pairs: 2 for consent, 2 for the head, 7 in the middle, 3 around
// Chartboost and 7 at the tail. `yes` is the common value, while the rating and Pangle take values
// in a form of their own.
Pairs Protection(std::string_view yes, std::string_view rating, std::string_view pangle,
                 bool childDirected) {
  const std::string y(yes);
  // The two audiences differ in order as well as in values: the first two keys change places, and
  // the Chartboost key moves from the front of its group to the end.
  const Pairs head = childDirected ? Pairs{{"is_deviceid_optout", y}, {"is_child_directed", y}}
                                   : Pairs{{"is_child_directed", y}, {"is_deviceid_optout", y}};
  const Pairs middle = {{"Google_Family_Self_Certified_SDKS", y},
                        {"AdColony_COPPA", y},
                        {"AdColony_APP_Child_Directed", y},
                        {"AppLovin_AgeRestrictedUser", y},
                        {"AdMob_TFCD", y},
                        {"AdMob_TFUA", y},
                        {"AdMob_MaxContentRating", std::string(rating)}};
  const Pairs chartboost = childDirected
                               ? Pairs{{"Chartboost_Coppa", y}, {"DT_IsChild", y}, {"DT_COPPA", y}}
                               : Pairs{{"DT_IsChild", y}, {"DT_COPPA", y}, {"Chartboost_Coppa", y}};
  const Pairs tail = {{"Meta_Mixed_Audience", y},  {"Vungle_coppa", y},
                      {"Mintegral_COPPA", y},      {"Pangle_COPPA", std::string(pangle)},
                      {"UnityAds_coppa", y},       {"Yandex_COPPA", y},
                      {"Meta_IS_CacheFlag", "ALL"}};
  // These two values hold only for a user who has consented, which is what MakeAdapter assumes by
  // default.
  Pairs all = {{"do_not_sell", "false"}, {"setAdvertiserTrackingEnabled", "true"}};
  for (const Pairs* part : {&head, static_cast<const Pairs*>(&middle), &chartboost, &tail}) {
    all.insert(all.end(), part->begin(), part->end());
  }
  return all;
}

class ChildProtectionTest : public IronSourceAdapterTest,
                            public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ChildProtectionTest, TheSdkGetsEveryKeyInOrderBeforeItStarts) {
  // The setting has to be in place before Initialize, because the meta data is sent during that
  // call.
  tg().ChildDirected = GetParam().childDirected;
  MakeAdapter().Initialize("app-key-0123456789");
  EXPECT_EQ(MetaData(), GetParam().expected);
  // Consent and meta data come before the start.
  const std::vector<Platform::ServiceCall> all = Calls();
  // Reading the front or back of an empty vector is undefined, so the test stops here if nothing
  // was recorded.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().name, "SetConsent");
  EXPECT_EQ(all.back().name, "Init");
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Audiences, ChildProtectionTest,
    ::testing::Values(
        ChildCase{"ChildDirected", true, Protection("true", "MAX_AD_CONTENT_RATING_G", "1", true)},
        ChildCase{"Everyone", false, Protection("false", "MAX_AD_CONTENT_RATING_T", "0", false)}),
    [](const auto& info) { return std::string(info.param.name); });

// One flag drives three settings, one of them inverted: without consent the SDK hears false for
// consent and tracking, but true for "do_not_sell".
TEST_F(IronSourceAdapterTest, WithoutConsentTheSdkGetsARefusalAndDoNotSell) {
  MakeAdapter(false).Initialize("app-key-0123456789");
  EXPECT_EQ(sdk().Consent(), false);
  EXPECT_EQ(sdk().MetaData("do_not_sell"), "true");
  EXPECT_EQ(sdk().MetaData("setAdvertiserTrackingEnabled"), "false");
}

TEST_F(IronSourceAdapterTest, StartReportsReadyOnceAndKeepsTheKeyOutOfLogAndRecord) {
  TG_IronSource& adapter = MakeAdapter();
  adapter.Initialize("app-key-0123456789");
  EXPECT_FALSE(adapter.isInitialized);
  // The key has 18 characters; the first 4 are shown and the other 14 are masked, so the length
  // can still be compared.
  EXPECT_EQ(Count("[Info] Tollgate: Initializing IronSource with key: app-**************"), 1);
  EXPECT_FALSE(Logged("0123456789"));
  // The call record holds a placeholder in place of the key, so a dump of the calls does not give
  // it away either.
  EXPECT_EQ(Calls("Init").at(0).Arg("appKey"), Platform::ServiceCallLog::kRedacted);
  EXPECT_EQ(Calls("ValidateIntegration").size(), 0u);  // validation is off
  Simulate(1.0);
  EXPECT_TRUE(adapter.isInitialized);
  EXPECT_EQ(std::count(events.begin(), events.end(), "ready"), 1);
  // The start is heard once: a later completion of the SDK is not counted again.
  sdk().onSdkInitializationCompletedEvent.Invoke();
  EXPECT_EQ(std::count(events.begin(), events.end(), "ready"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: SDK initialization successful !"), 1);
  EXPECT_FALSE(sdk().IsTestSuiteOpen());
}

// Validation is called within Initialize, but the test suite has to wait for the SDK, so it is
// still closed right after the call and open once the start has completed.
TEST_F(IronSourceAdapterTest, ValidationAndTheTestSuiteFollowTheSettings) {
  tg().Validation = true;
  tg().TestMode = true;
  tg().TestSuite = true;
  MakeAdapter().Initialize("app-key-0123456789");
  EXPECT_EQ(Calls("ValidateIntegration").size(), 1u);
  EXPECT_FALSE(sdk().IsTestSuiteOpen());
  Simulate(1.0);
  EXPECT_TRUE(sdk().IsTestSuiteOpen());
}

TEST_F(IronSourceAdapterTest, TheKeyShownInTheLogNeverRevealsMoreThanHalfOfIt) {
  for (const std::string key : {"", "ab", "85460dcd", "a-much-longer-app-key"}) {
    SCOPED_TRACE(key);
    const std::string masked = TG_IronSource::MaskedKey(key);
    EXPECT_EQ(masked.size(), key.size());
    // A result without a star counts as fully shown. An unmasked "ab" would give 2 * 2 = 4 against
    // a length of 2 and fail the check below.
    const std::size_t shown =
        masked.find('*') == std::string::npos ? masked.size() : masked.find('*');
    EXPECT_LE(shown * 2, key.size());
    // What is shown must be the real beginning of the key, so that a reader can recognise it.
    EXPECT_EQ(masked.substr(0, shown), key.substr(0, shown));
  }
}

// ---- Banner ----

struct PositionCase {
  const char* name;
  int setting;
  Platform::LevelPlayBannerPosition position;
  bool warned;
};

class BannerPositionTest : public IronSourceAdapterTest,
                           public ::testing::WithParamInterface<PositionCase> {};

TEST_P(BannerPositionTest, TheSettingChoosesTheEdgeAndAnUnsetOneDefaultsToTop) {
  // The case holds a plain number so that it can also express 0, a setting that names no edge.
  // That one falls back to the top and must warn exactly once.
  tg().BannerPosition = static_cast<MirelGames::Tollgate::BannerPositions>(GetParam().setting);
  TG_IronSource& adapter = StartedAdapter();
  adapter.RequestBanner();
  // The SDK has its banner, with the position, as soon as the request is made; no time needs to
  // pass before it is read.
  ASSERT_TRUE(sdk().banner());
  EXPECT_EQ(sdk().banner()->position, GetParam().position);
  EXPECT_EQ(Count("[Warning] Tollgate: IronSource Banner Position not set. Defaulting to Top "
                  "Center."),
            GetParam().warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BannerPositionTest,
    ::testing::Values(PositionCase{"Top", 1, Platform::LevelPlayBannerPosition::TOP, false},
                      PositionCase{"Bottom", 2, Platform::LevelPlayBannerPosition::BOTTOM, false},
                      PositionCase{"Unset", 0, Platform::LevelPlayBannerPosition::TOP, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronSourceAdapterTest, BannerFlagsFollowLoadShowHideAndDestroy) {
  TG_IronSource& adapter = StartedAdapter();
  adapter.RequestBanner();
  // The second request comes while the first is loading. It leaves one log line and no further
  // load.
  adapter.RequestBanner();
  EXPECT_EQ(Count("[Info] Tollgate: Request to load IronSource Banner Ad already in queue."), 1);
  EXPECT_EQ(Calls("LoadBanner").size(), 1u);
  EXPECT_TRUE(adapter.isBannerRequestInQueue);
  Simulate(1.5);
  EXPECT_FALSE(adapter.isBannerRequestInQueue);
  EXPECT_TRUE(adapter.isBannerAvailable);
  // Loading alone does not put the banner up. Availability and showing are separate flags, and the
  // second waits for ShowBanner.
  EXPECT_FALSE(adapter.isBannerAdShowing);
  EXPECT_EQ(Count("[Info] Tollgate: Banner Ad Loaded: Network '(ironSource)' eCPM '(1.25)' "
                  "Country '(US)'"),
            1);
  adapter.ShowBanner();
  EXPECT_TRUE(adapter.isBannerAdShowing);
  EXPECT_TRUE(sdk().banner()->visible);
  adapter.HideBanner();
  EXPECT_FALSE(adapter.isBannerAdShowing);
  EXPECT_FALSE(sdk().banner()->visible);
  adapter.DestroyBanner();
  EXPECT_FALSE(adapter.isBannerAvailable);
  // Hiding left the SDK's banner in place, merely invisible; destroying removes it altogether.
  EXPECT_FALSE(sdk().banner());
  EXPECT_EQ(events, (std::vector<std::string>{"bannerLoaded", "bannerShow", "bannerHide",
                                              "bannerDestroy"}));
}

TEST_F(IronSourceAdapterTest, AFailedBannerLoadClearsTheFlagsAndLogsTheError) {
  Script({{"levelplay", {{"banner", {{"load", "noFill"}}}}}});
  // The script is set before the start, and it touches only the banner, so the first rewarded
  // video still loads as usual.
  TG_IronSource& adapter = StartedAdapter();
  adapter.RequestBanner();
  Simulate(1.5);
  EXPECT_FALSE(adapter.isBannerRequestInQueue);
  EXPECT_FALSE(adapter.isBannerAvailable);
  EXPECT_EQ(events, std::vector<std::string>{"bannerFailed"});
  EXPECT_EQ(Count("[Info] Tollgate: Banner Failed to load: code: 509, description: No fill"), 1);
}

// ---- Interstitial ----

TEST_F(IronSourceAdapterTest, ASecondRequestWhileOneLoadsStartsNoLoad) {
  TG_IronSource& adapter = StartedAdapter();
  adapter.RequestInterstitial();
  adapter.RequestInterstitial();
  EXPECT_EQ(Count("[Info] Tollgate: Request to load IronSource Interstitial Ad already in queue."),
            1);
  EXPECT_EQ(Calls("LoadInterstitial").size(), 1u);
  Simulate(1.5);
  EXPECT_TRUE(adapter.isInterstitialAvailable);
  EXPECT_FALSE(adapter.isInterstitialRequestInQueue);
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Interstitial Ad Ready: Network '(ironSource)' "
                  "eCPM '(1.25)' Country '(US)'"),
            1);
}

TEST_F(IronSourceAdapterTest, AFailedInterstitialLoadLogsCodeAndDescription) {
  // Starts with a load that succeeds, so that availability is true and the later failure can be
  // seen to take it away.
  TG_IronSource& adapter = StartedAdapter();
  adapter.RequestInterstitial();
  Simulate(1.5);
  ASSERT_TRUE(adapter.isInterstitialAvailable);
  events.clear();
  // A later load that fails leaves nothing to show.
  Script({{"levelplay", {{"interstitial", {{"load", "error"}, {"errorMessage", "Timeout"}}}}}});
  adapter.RequestInterstitial();
  Simulate(1.5);
  EXPECT_FALSE(adapter.isInterstitialAvailable);
  EXPECT_FALSE(adapter.isInterstitialRequestInQueue);
  EXPECT_EQ(events, std::vector<std::string>{"interstitialFailed"});
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Interstitial Ad Failed to Load: Error Code '(510)' "
                  "Description '(Timeout)"),
            1);
}

// The log line is written as soon as the show is asked for, while the SDK call waits for AdDelay.
// With a delay of 0.5 nothing has reached the SDK after 0.4 seconds, and the call is there after
// 0.6; with 2.0 the two checks fall at 1.9 and 2.1.
TEST_F(IronSourceAdapterTest, TheInterstitialShowsAfterTheAdDelayWhileTheMessageComesAtOnce) {
  for (const float delay : {0.5f, 2.0f}) {
    SCOPED_TRACE(delay);
    tg().AdDelay = delay;
    TG_IronSource& adapter = StartedAdapter();
    adapter.RequestInterstitial();
    Simulate(1.5);
    // Calls and log lines add up over both rounds, so the calls are measured against this starting
    // count and the log line is expected once in the first round and twice by the second.
    const std::size_t shows = Calls("ShowInterstitial").size();
    adapter.ShowInterstitial();
    EXPECT_EQ(Count("[Info] Tollgate: Showing IronSource Interstitial Ad."), delay == 0.5f ? 1 : 2);
    Simulate(delay - 0.1);
    EXPECT_EQ(Calls("ShowInterstitial").size(), shows);
    Simulate(0.2);
    EXPECT_EQ(Calls("ShowInterstitial").size(), shows + 1);
    Simulate(4.0);  // opened, closed by the script
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitialShow"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitialClose"), 1);
    EXPECT_FALSE(adapter.isInterstitialAvailable);
    // Removes the whole object, core included, before the next round builds a new core.
    engine().Destroy(adapter.gameObject());
    Step();
  }
}

// ---- Rewarded ----

TEST_F(IronSourceAdapterTest, TheSdkLoadsTheRewardedVideoByItself) {
  // No request is made anywhere in this test. The SDK loads the video once it has started, and the
  // adapter just passes the news on.
  TG_IronSource& adapter = MakeAdapter();
  adapter.Initialize("app-key-0123456789");
  EXPECT_FALSE(adapter.IsRewardedAvailable());
  Simulate(2.0);
  EXPECT_TRUE(adapter.IsRewardedAvailable());
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewardedLoaded"), 1);
  EXPECT_EQ(Count("[Info] Tollgate: IronSource Rewarded Ad Ready: Network '(ironSource)' eCPM "
                  "'(1.25)' Country '(US)'"),
            1);
}

struct WatchCase {
  const char* name;
  const char* watch;
  // The notifications up to the end of the show. What follows is the same for both cases and is
  // added in the test.
  std::vector<std::string> events;
};

class RewardedWatchTest : public IronSourceAdapterTest,
                          public ::testing::WithParamInterface<WatchCase> {};

// A video watched to the end reports its completion and no separate close, while one left early
// reports the close and no completion.
TEST_P(RewardedWatchTest, TheRewardCompletesAndAnEarlyCloseOnlyCloses) {
  Script({{"levelplay", {{"rewarded", {{"watch", GetParam().watch}}}}}});
  TG_IronSource& adapter = StartedAdapter();
  adapter.ShowRewardedVideo();
  Simulate(7.0);
  // After the show the used video is gone and the SDK loads the next one.
  std::vector<std::string> expected = GetParam().events;
  // The adapter reports the loss of the used video as a failed load, and then the next video as
  // loaded, although nobody requested either.
  expected.insert(expected.end(), {"rewardedFailed", "rewardedLoaded"});
  EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Watches, RewardedWatchTest,
    ::testing::Values(WatchCase{"ToTheEnd", "full", {"rewardedShow", "rewardedComplete"}},
                      WatchCase{"ClosedEarly", "early", {"rewardedShow", "rewardedClose"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronSourceAdapterTest, ShowingARewardedVideoThatIsNotThereDoesNothing) {
  Script({{"levelplay", {{"rewarded", {{"load", "noFill"}}}}}});
  TG_IronSource& adapter = StartedAdapter();
  // Counting all lines proves that the refused show is silent, which looking for one particular
  // message could not.
  const std::size_t lines = Lines().size();
  adapter.ShowRewardedVideo();
  Simulate(0.5);
  EXPECT_EQ(Lines().size(), lines);
  EXPECT_TRUE(Calls("ShowRewardedVideo").empty());
}

// A pause before the start is dropped and not kept for later: after the start only the two new
// calls are on record.
TEST_F(IronSourceAdapterTest, TheAppsPauseReachesTheSdkOnlyOnceItHasStarted) {
  TG_IronSource& adapter = MakeAdapter();
  adapter.OnApplicationPause(true);
  EXPECT_TRUE(Calls("OnApplicationPause").empty());
  adapter.Initialize("app-key-0123456789");
  Simulate(1.0);
  adapter.OnApplicationPause(true);
  EXPECT_TRUE(sdk().IsAppPaused());
  adapter.OnApplicationPause(false);
  EXPECT_FALSE(sdk().IsAppPaused());
  EXPECT_EQ(Calls("OnApplicationPause").size(), 2u);
}

TEST_F(IronSourceAdapterTest, ARemovedAdapterHearsNoMoreCallbacks) {
  TG_IronSource& adapter = StartedAdapter();
  adapter.RequestInterstitial();
  // Takes away just the component and leaves its object. The load it asked for is still in flight
  // and will be answered after it has gone.
  engine().Destroy(adapter);
  Step();
  EXPECT_EQ(sdk().onInterstitialAdReadyEvent.Count(), 0u);
  EXPECT_EQ(sdk().onRewardedAdAvailableEvent.Count(), 0u);
  Simulate(1.5);
  // The SDK finishes the load regardless. Only the adapter's ears are gone, so the ad is ready and
  // yet no notification is raised.
  EXPECT_TRUE(sdk().IsInterstitialReady());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace TollgateTesting
