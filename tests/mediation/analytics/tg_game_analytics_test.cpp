/*
 * Drives the analytics wrapper component against a simulated SDK and checks both the events the
 * SDK was sent and the lines that were logged. A test puts keys in a slot, creates the component,
 * calls Initialize() and lets simulated time pass, because events reach the SDK's sent list only
 * once it has started. Running() packs these steps and marks where the start-up traffic ends, so
 * that NewEvents() and Lines() then show just what the test itself caused. Operations that differ
 * only in wording share a parameterised test body.
 */
#include "mediation/analytics/tg_game_analytics.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../consent/mediation_services_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/analytics_sdk.h"

namespace MediationTesting {
namespace {

using MirelGames::Shared::Platforms;
using MirelGames::Shared::SharedUtils;

// ConfigureKeys() stores this value and the secrecy test searches for it, so it has to be text
// that would not turn up in a log line or call argument by chance.
constexpr const char* kSecret = "ga-secret-9f8e7d6c5b4a";

class GameAnalyticsTest : public MediationServicesTest {
 protected:
  // Looked up anew on each call, so after StartEngine() it gives the new engine's SDK. Don't keep
  // the reference across a restart.
  Platform::AnalyticsSdk& sdk() { return engine().System<Platform::AnalyticsSdk>(); }
  // The SDK's slots as the mediation settings configure them, with keys for one platform.
  void ConfigureKeys(int slot) {
    Platform::AnalyticsSettings& settings = sdk().settings();
    // The slot numbers come from the order of the AddPlatform() calls, so whatever was configured
    // before has to go first. The result is Android in slot 0, iOS in 1 and Android again in 2.
    settings.RemoveAllPlatforms();
    settings.AddPlatform(Platform::GAPlatform::Android);
    settings.AddPlatform(Platform::GAPlatform::iOS);
    // The second Android entry is slot 2, which the Amazon case of the slot test needs.
    settings.AddPlatform(Platform::GAPlatform::Android);
    // Keys go to the given slot alone, so a start with another index would have no keys to use.
    // That makes a successful start evidence that the right slot was chosen.
    settings.UpdateGameKey(slot, "ga-game-key");
    settings.UpdateSecretKey(slot, kSecret);
  }
  // The component comes back not yet initialised, so each test decides when Initialize() runs and
  // what happens around it.
  TG_GameAnalytics& MakeAnalytics() {
    return engine().CreateObject("Tollgate").AddComponent<TG_GameAnalytics>();
  }
  // The design events the SDK sent, in order.
  std::vector<std::string> DesignEvents() {
    std::vector<std::string> ids;
    for (const Platform::AnalyticsEvent& event : sdk().SentEvents()) {
      // Other kinds, such as "ad", are left out, so the result can be compared with a plain list
      // of ids.
      if (event.kind == "design") ids.push_back(event.eventId);
    }
    return ids;
  }
  // A running SDK with its start-up events already sent and the log cleared.
  TG_GameAnalytics& Running() {
    ConfigureKeys(0);
    TG_GameAnalytics& analytics = MakeAnalytics();
    analytics.Initialize();
    // Start-up events are sent only as time passes. Without this they would arrive later and be
    // counted among the test's own events.
    Simulate(1.0);
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
    // void and this one returns a reference.
    EXPECT_TRUE(sdk().IsInitialized());
    log_.Clear();
    // The sent list is not cleared, only its length is noted. The mark belongs to this engine's
    // list, so it is stale after a restart.
    sent_ = sdk().SentEvents().size();
    return analytics;
  }
  // The events sent since Running().
  std::vector<Platform::AnalyticsEvent> NewEvents() {
    // Copies the tail of the list, so the result does not change when more events are sent. Both
    // SentEvents() calls must refer to the same container for the iterator pair to be valid.
    return {sdk().SentEvents().begin() + static_cast<std::ptrdiff_t>(sent_),
            sdk().SentEvents().end()};
  }

 private:
  // Stays 0 if Running() was not called, and NewEvents() then returns everything sent.
  std::size_t sent_ = 0;
};

using Strings = std::vector<std::string>;

// Both starts use the same data folder. The "first_open" preference written in the first is still
// there in the second, which therefore sends app_start alone.
TEST_F(GameAnalyticsTest, TheFirstStartCreatesTheSdkObjectAndSendsFirstOpenThenAppStart) {
  ConfigureKeys(0);
  TG_GameAnalytics& analytics = MakeAnalytics();
  analytics.Initialize();
  EXPECT_EQ(Lines(), Strings{"Tollgate: Initializing GameAnalytics"});
  Platform::GameObject* host = engine().Find("GameAnalytics");
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<Platform::AnalyticsHost>(), nullptr);
  EXPECT_NE(host->GetComponent<Platform::AnalyticsSessionEvents>(), nullptr);
  EXPECT_EQ(host->scene(), &engine().PersistentScene());
  // No time has been simulated yet, so the flag is written during Initialize() and not when the
  // event goes out.
  EXPECT_EQ(prefs().GetInt("first_open", 0), 1);

  Simulate(1.0);
  EXPECT_TRUE(sdk().IsInitialized());
  EXPECT_EQ(DesignEvents(), (Strings{"first_open", "app_start"}));
  const auto init = calls().CallsTo("analytics", "Initialize");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].Arg("slot"), "0");

  StartEngine();  // the second start
  // sdk() now belongs to another engine, so its keys are set again before the component starts.
  ConfigureKeys(0);
  MakeAnalytics().Initialize();
  Simulate(1.0);
  EXPECT_EQ(DesignEvents(), Strings{"app_start"});
}

// Google and UDP builds share slot 0, while Apple and Amazon builds have slots of their own.
TEST_F(GameAnalyticsTest, EachStorePlatformUsesItsOwnSlot) {
  const std::pair<Platforms, int> cases[] = {
      {Platforms::Google, 0}, {Platforms::Apple, 1}, {Platforms::Amazon, 2}, {Platforms::UDP, 0}};
  for (const auto& [platform, slot] : cases) {
    // Each case needs an SDK that has not started and a fresh call log. With the old log, at(0)
    // would still read the first case's slot.
    StartEngine();
    // Set before Initialize(), which chooses the slot from it.
    SharedUtils::Platform = platform;
    ConfigureKeys(slot);
    MakeAnalytics().Initialize();
    Simulate(1.0);
    EXPECT_TRUE(sdk().IsInitialized()) << "slot " << slot;
    EXPECT_EQ(calls().CallsTo("analytics", "Initialize").at(0).Arg("slot"), std::to_string(slot));
  }
}

TEST_F(GameAnalyticsTest, TheSecretKeyNeverAppearsInALogLineOrARecordedCall) {
  ConfigureKeys(0);
  TG_GameAnalytics& analytics = MakeAnalytics();
  analytics.Initialize();
  // Sent before the SDK runs, so the search below also covers the lines and calls of a waiting
  // event.
  analytics.GenericDesignEvent("play_btn");
  Simulate(1.0);
  EXPECT_FALSE(AnyLineContains(kSecret));
  for (const Platform::ServiceCall& call : calls().Calls()) {
    for (const auto& [key, value] : call.args) {
      EXPECT_EQ(value.find(kSecret), std::string::npos) << call.name << " " << key;
    }
  }
  // The argument is recorded, but as the redaction marker. This shows that the loop above did
  // inspect a call that was given the key, and did not pass merely because there was none.
  EXPECT_EQ(calls().CallsTo("analytics", "Initialize").at(0).Arg("secretKey"),
            Platform::ServiceCallLog::kRedacted);
}

// ConfigureKeys() is left out on purpose. The calls must return normally although the SDK never
// starts.
TEST_F(GameAnalyticsTest, WithoutKeysTheWrapperStillNeverFails) {
  TG_GameAnalytics& analytics = MakeAnalytics();
  analytics.Initialize();  // the SDK refuses to start and says why
  analytics.GenericDesignEvent("shop_open");
  analytics.ProgressionStart("level", 2);
  Simulate(1.0);
  EXPECT_FALSE(sdk().IsInitialized());
  // The wrapper logs the event even though the SDK is not running, so a log line alone does not
  // prove that anything was sent.
  EXPECT_EQ(Count("Tollgate: GameAnalytics: Design Event -> Event Name : shop_open"), 1);
  EXPECT_TRUE(AnyLineContains("GameAnalytics: cannot initialize"));
}

// One wrapper operation and the log text expected from it, without the "Tollgate: " prefix, which
// the test adds. The test's name is cut out of the same text, so its shape matters to the
// generator below.
struct DesignCase {
  std::function<void(TG_GameAnalytics&)> call;
  std::string line;
};

// GameAnalyticsTest is a plain fixture, so the parameter interface is mixed in here and the
// unparameterised tests stay as they are.
class GameAnalyticsDesignTest : public GameAnalyticsTest,
                                public ::testing::WithParamInterface<DesignCase> {};

// The progression calls in this group also send kind "design" with the bare name as id. Only the
// log line tells the operations apart.
TEST_P(GameAnalyticsDesignTest, GenericEventsAreDesignEventsWithTheirOwnLogLine) {
  TG_GameAnalytics& analytics = Running();
  GetParam().call(analytics);
  const auto events = NewEvents();
  // Fatal, because events[0] is read next.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "design");
  EXPECT_EQ(events[0].eventId, "level_3");
  EXPECT_EQ(Lines(), Strings{"Tollgate: " + GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GameAnalyticsDesignTest,
    ::testing::Values(DesignCase{[](TG_GameAnalytics& a) { a.GenericDesignEvent("level_3"); },
                                 "GameAnalytics: Design Event -> Event Name : level_3"},
                      DesignCase{[](TG_GameAnalytics& a) { a.GenericProgressionStart("level_3"); },
                                 "GameAnalytics: Progression Start Event -> Event Name : level_3"},
                      DesignCase{
                          [](TG_GameAnalytics& a) { a.GenericProgressionComplete("level_3"); },
                          "GameAnalytics: Progression Complete Event -> Event Name : level_3"},
                      DesignCase{[](TG_GameAnalytics& a) { a.GenericProgressionFail("level_3"); },
                                 "GameAnalytics: Progression Fail Event -> Event Name : level_3"}),
    [](const ::testing::TestParamInfo<DesignCase>& info) {
      // "GameAnalytics: Progression Start Event -> ..." -> "ProgressionStart"
      const std::string& line = info.param.line;
      // In "GameAnalytics: Design Event -> ..." the first ": " is at index 13, so the name starts
      // at 15. The first " Event" is at 21, which leaves 6 characters, "Design".
      const std::size_t from = line.find(": ") + 2;
      // ParamName() is needed because gtest accepts only letters, digits and underscores in a test
      // name, and "Progression Start" has a space.
      return ParamName(line.substr(from, line.find(" Event") - from));
    });

// The same arguments end up in different fields. Start puts 4 in the score and leaves
// progression02 empty, Complete puts the text "4" in progression02 and has no score, and Fail uses
// the same text field.
TEST_F(GameAnalyticsTest, ProgressionStartReportsTheIndexAsScoreCompleteAndFailAsSecondLevel) {
  TG_GameAnalytics& analytics = Running();
  analytics.ProgressionStart("level", 4);
  analytics.ProgressionComplete("level", 4);
  analytics.ProgressionFail("level", 4);
  const auto events = NewEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].progressionStatus, Platform::GAProgressionStatus::Start);
  EXPECT_EQ(events[0].score, 4);
  EXPECT_EQ(events[0].progression02, "");
  EXPECT_EQ(events[1].progressionStatus, Platform::GAProgressionStatus::Complete);
  EXPECT_EQ(events[1].score, std::nullopt);
  EXPECT_EQ(events[1].progression02, "4");
  EXPECT_EQ(events[2].progressionStatus, Platform::GAProgressionStatus::Fail);
  EXPECT_EQ(events[2].progression02, "4");
  for (const auto& event : events) EXPECT_EQ(event.progression01, "level");
  // The three calls log the same line, so the status and the field used can be checked only on the
  // events.
  EXPECT_EQ(Count("Tollgate: GameAnalytics: Progression Event -> Event Name : level | Value : 4"),
            3);
}

// Adding is reported as a Source flow and spending as a Sink. The amount is passed as a positive
// number both times, so the direction is in the flow type alone.
TEST_F(GameAnalyticsTest, ResourceEventsCarryFlowCurrencyAmountTypeAndItem) {
  TG_GameAnalytics& analytics = Running();
  analytics.ResourceAddedEvent("Coins", 150.0f, "reward", "level_win");
  analytics.ResourceSpentEvent("Gems", 2.5f, "shop", "Player_3");
  const auto events = NewEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].flowType, Platform::GAResourceFlowType::Source);
  EXPECT_EQ(events[1].flowType, Platform::GAResourceFlowType::Sink);
  EXPECT_EQ(events[1].currency, "Gems");
  EXPECT_FLOAT_EQ(events[1].amount, 2.5f);
  EXPECT_EQ(events[1].itemType, "shop");
  EXPECT_EQ(events[1].itemId, "Player_3");
  // Amounts are logged without trailing zeros, 150.0f as "150" and 2.5f as "2.5". Both are exact
  // as floats, so no rounding digits can appear in the text.
  EXPECT_EQ(Lines(), (Strings{"Tollgate: GameAnalytics: Resource Event -> Currency : Coins | "
                              "Amount : 150 | Resource Type : reward | Item Id : level_win",
                              "Tollgate: GameAnalytics: Resource Event -> Currency : Gems | "
                              "Amount : 2.5 | Resource Type : shop | Item Id : Player_3"}));
}

// The ad formats share one signature, action first and placement second, so a member pointer lets
// one test body run them all. The prefix starts the event ids, and the tail is the log text
// between the action word and the placement.
struct AdCase {
  void (TG_GameAnalytics::*call)(std::string_view, std::string_view);
  const char* prefix;
  const char* tail;
};

class GameAnalyticsAdTest : public GameAnalyticsTest,
                            public ::testing::WithParamInterface<AdCase> {};

// A show is counted twice, once in total and once for its placement, while a fail or click carries
// the placement only. For banner the ids are banner_show, banner_show_generic,
// banner_fail_levelcomplete and banner_click_generic.
TEST_P(GameAnalyticsAdTest, AShowSendsTwoDesignEventsAFailOrClickOne) {
  TG_GameAnalytics& analytics = Running();
  const AdCase& c = GetParam();
  const std::string p = c.prefix;
  (analytics.*c.call)("show", "generic");
  (analytics.*c.call)("fail", "levelcomplete");
  (analytics.*c.call)("click", "generic");
  Strings ids;
  for (const auto& event : NewEvents()) ids.push_back(event.eventId);
  EXPECT_EQ(ids, (Strings{p + "_show", p + "_show_generic", p + "_fail_levelcomplete",
                          p + "_click_generic"}));
  // There is one log line for each call, not for each event, so the three calls give three lines
  // against four events.
  EXPECT_EQ(
      Lines(),
      (Strings{"Tollgate: GameAnalytics: Ad Show" + std::string(c.tail) + "generic",
               "Tollgate: GameAnalytics: Ad FailedShow" + std::string(c.tail) + "levelcomplete",
               "Tollgate: GameAnalytics: Ad Loaded" + std::string(c.tail) + "generic"}));
}

// The tails are written out whole, because the MREC one differs from the others in more than the
// ad type: its network name is in quotation marks.
INSTANTIATE_TEST_SUITE_P(
    Formats, GameAnalyticsAdTest,
    ::testing::Values(
        AdCase{&TG_GameAnalytics::BannerEvent, "banner",
               " Event -> Ad Network : mediation | Ad Type : Banner | Ad Placement : "},
        AdCase{&TG_GameAnalytics::AppOpenEvent, "appopen",
               " Event -> Ad Network : mediation | Ad Type : AppOpen | Ad Placement : "},
        AdCase{&TG_GameAnalytics::MRECEvent, "mrec",
               " Event -> Ad Network : \"mediation\" | Ad Type : MREC | Ad Placement : "},
        AdCase{&TG_GameAnalytics::InterstitialEvent, "interstitial",
               " Event -> Ad Network : mediation | Ad Type : Interstitial | Ad Placement : "},
        AdCase{&TG_GameAnalytics::RewardedVideoEvent, "rewardedvideo",
               " Event -> Ad Network : mediation | Ad Type : RewardedVideo | Ad Placement : "}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return ParamName(info.param.prefix); });

// Unlike the ad format calls, these send events of kind "ad" and not design events. The advertised
// app's name is passed as the placement.
TEST_F(GameAnalyticsTest, HouseAdDisplaysAndClicksAreVideoAdEventsOfTheHouseSdk) {
  TG_GameAnalytics& analytics = Running();
  analytics.MirelAdDisplayed("Car Thief 2");
  analytics.MirelAdClicked("Car Thief 2");
  const auto events = NewEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, "ad");
  EXPECT_EQ(events[0].adAction, Platform::GAAdAction::Show);
  EXPECT_EQ(events[1].adAction, Platform::GAAdAction::Clicked);
  for (const auto& event : events) {
    EXPECT_EQ(event.adType, Platform::GAAdType::Video);
    EXPECT_EQ(event.adSdkName, "MirelAd");
    EXPECT_EQ(event.adPlacement, "Car Thief 2");
  }
  // A display and a click log the same line, hence the count of 2.
  EXPECT_EQ(Count("Tollgate: GameAnalytics: MirelAds Event -> App Name : Car Thief 2"), 2);
}

TEST_F(GameAnalyticsTest, EventsBeforeTheSdkRunsAreKeptUntilItDoes) {
  ConfigureKeys(0);
  // Half a second of latency makes sure the SDK is still starting when the event below is made.
  SetScript({{"analytics", {{"latency", 0.5}}}});
  TG_GameAnalytics& analytics = MakeAnalytics();
  analytics.Initialize();
  analytics.GenericDesignEvent("play_btn");
  EXPECT_TRUE(DesignEvents().empty());
  Simulate(1.0);
  // The waiting events go out in the order they were made. Initialize() made its two first, so
  // play_btn comes last.
  EXPECT_EQ(DesignEvents(), (Strings{"first_open", "app_start", "play_btn"}));
}

// The second call comes before any time has passed, so whatever stops it cannot depend on the SDK
// already running.
TEST_F(GameAnalyticsTest, ASecondInitializeStartsNothingMore) {
  ConfigureKeys(0);
  TG_GameAnalytics& analytics = MakeAnalytics();
  analytics.Initialize();
  analytics.Initialize();
  Simulate(1.0);
  EXPECT_EQ(calls().CallsTo("analytics", "Initialize").size(), 1u);
  EXPECT_EQ(DesignEvents(), (Strings{"first_open", "app_start"}));
  EXPECT_EQ(Count("Tollgate: Initializing GameAnalytics"), 1);
}

}  // namespace
}  // namespace MediationTesting
