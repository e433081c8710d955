/*
 * Drives the analytics SDK through a simulated session: events sent before the start are queued,
 * go out in order once the session runs, and are dropped when it cannot start. A test sets the
 * script, the platform slots and the host object first, then calls Initialize and lets simulated
 * time pass. Results are read from three places: the SDK's own state and event lists, the record
 * of service calls, and the log. The secret key is looked for in the last two and must appear in
 * neither.
 */
#include "platform/services/analytics_sdk.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

// Distinctive enough that finding it in a log line or a recorded argument can only mean that the
// key leaked.
constexpr const char* kSecret = "s3cr3t-0123456789abcdef";

class AnalyticsSdkTest : public SimulatedServicesTest {
 protected:
  AnalyticsSdk& sdk() { return engine().System<AnalyticsSdk>(); }
  // The host object with the SDK's two components, and Android / iOS / Android slots.
  GameObject& MakeHost() {
    GameObject& host = engine().CreateObject("GameAnalytics");
    host.AddComponent<AnalyticsHost>();
    host.AddComponent<AnalyticsSessionEvents>();
    return host;
  }
  // AddPlatform returns the index of the new slot, and the same platform may be added twice. Only
  // slot 0 receives keys; slots 1 and 2 stay without, which the case of the empty keys relies on.
  void ConfigureSlots() {
    AnalyticsSettings& settings = sdk().settings();
    settings.SetBasicView();
    // Empties the list first, so that the new slots are numbered from 0.
    settings.RemoveAllPlatforms();
    EXPECT_EQ(settings.AddPlatform(GAPlatform::Android), 0);
    EXPECT_EQ(settings.AddPlatform(GAPlatform::iOS), 1);
    EXPECT_EQ(settings.AddPlatform(GAPlatform::Android), 2);
    settings.UpdateGameKey(0, "game-key-google");
    settings.UpdateSecretKey(0, kSecret);
  }
};

TEST_F(AnalyticsSdkTest, EventsWaitForTheSessionAndGoOutInOrderOnceItStarts) {
  SetScript({{"analytics", {{"latency", 0.5}}}});
  ConfigureSlots();
  MakeHost();
  // With a latency of 0.5 seconds the session is still starting when the next two events arrive,
  // so they have to wait.
  sdk().Initialize(0);
  sdk().NewDesignEvent("first_open");
  sdk().NewProgressionEvent(GAProgressionStatus::Start, "level", 3);
  EXPECT_EQ(sdk().state(), AnalyticsSdk::State::Initializing);
  EXPECT_TRUE(sdk().SentEvents().empty());
  EXPECT_EQ(sdk().QueuedEvents().size(), 2u);

  Simulate(1.0);
  ASSERT_TRUE(sdk().IsInitialized());
  sdk().NewResourceEvent(GAResourceFlowType::Sink, "Coins", 2.5f, "shop", "car");
  sdk().NewAdEvent(GAAdAction::Clicked, GAAdType::Video, "MirelAd", "Thief Two");
  const auto& sent = sdk().SentEvents();
  // Two queued events followed by two direct ones; the queue must be emptied before later events
  // are added.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].kind, "design");
  EXPECT_EQ(sent[0].eventId, "first_open");
  EXPECT_EQ(sent[1].score, 3);
  EXPECT_EQ(sent[2].flowType, GAResourceFlowType::Sink);
  EXPECT_FLOAT_EQ(sent[2].amount, 2.5f);
  EXPECT_EQ(sent[3].adPlacement, "Thief Two");
  EXPECT_EQ(sdk().SessionCount(), 1);

  const auto resource = calls().CallsTo("analytics", "NewResourceEvent");
  ASSERT_EQ(resource.size(), 1u);
  // The record keeps arguments as text, so the amount is compared as a string.
  EXPECT_EQ(resource[0].Arg("amount"), "2.5");
}

TEST_F(AnalyticsSdkTest, TheSecretKeyIsRedactedInTheCallRecordAndNeverLogged) {
  ConfigureSlots();
  MakeHost();
  sdk().Initialize(0);
  // The refused call still enters the record, which is why two Initialize calls are expected
  // below.
  sdk().Initialize(0);  // refused: it runs already
  Simulate(1.0);
  const auto init = calls().CallsTo("analytics", "Initialize");
  ASSERT_EQ(init.size(), 2u);
  EXPECT_EQ(init[0].Arg("gameKey"), "game-key-google");
  EXPECT_EQ(init[0].Arg("secretKey"), ServiceCallLog::kRedacted);
  // Looks through the arguments of every recorded call, so a key passed under some other argument
  // name would be found too.
  for (const ServiceCall& call : calls().Calls()) {
    for (const auto& [key, value] : call.args) EXPECT_EQ(value.find(kSecret), std::string::npos);
  }
  EXPECT_FALSE(AnyLineContains(kSecret));
  EXPECT_TRUE(AnyLineContains("already initialized"));
  // Setting the key is a call into the SDK as well.
  const auto stored = calls().CallsTo("analytics", "UpdateSecretKey");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored[0].Arg("slot"), "0");
  EXPECT_EQ(stored[0].Arg("secretKey"), ServiceCallLog::kRedacted);
  EXPECT_EQ(calls().CallsTo("analytics", "UpdateGameKey").at(0).Arg("gameKey"), "game-key-google");
}

// One way for the start to fail: host and keys say which preparations are made, slot is passed to
// Initialize, and warning is the text the log must contain.
struct FailureCase {
  const char* name;
  bool host;
  bool keys;
  int slot;
  nlohmann::json script;
  const char* warning;
};

// AnalyticsSdkTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnalyticsFailureTest : public AnalyticsSdkTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalyticsFailureTest, AStartThatCannotWorkSaysWhyAndDropsTheQueuedEvents) {
  const FailureCase& c = GetParam();
  SetScript(c.script);
  if (c.keys) ConfigureSlots();
  if (c.host) MakeHost();
  // Queued before the start, so that there is an event to drop; the scripted failure counts it in
  // its warning.
  sdk().NewDesignEvent("app_start");
  sdk().Initialize(c.slot);
  Simulate(1.0);
  // An event sent after the failure must not start a new queue.
  sdk().NewDesignEvent("late");
  EXPECT_EQ(sdk().state(), AnalyticsSdk::State::Failed);
  EXPECT_TRUE(sdk().SentEvents().empty());
  EXPECT_TRUE(sdk().QueuedEvents().empty());
  EXPECT_TRUE(AnyLineContains(c.warning)) << c.name;
  EXPECT_FALSE(AnyLineContains(kSecret));
}

// Without keys no slot is configured at all, so even slot 0 is missing. Slot 1 does exist, but its
// keys are empty, which gives a different warning. ParamName turns the names with spaces into ones
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Failures, AnalyticsFailureTest,
    ::testing::Values(FailureCase{"no host", false, true, 0, nlohmann::json::object(),
                                  "no GameAnalytics object"},
                      FailureCase{"no keys", true, false, 0, nlohmann::json::object(),
                                  "there is no platform in slot 0"},
                      FailureCase{"empty keys of the slot", true, true, 1, nlohmann::json::object(),
                                  "the game key or the secret key of slot 1 is empty"},
                      FailureCase{"scripted failure",
                                  true,
                                  true,
                                  0,
                                  {{"analytics", {{"failInitialize", true}}}},
                                  "the session could not be started. 1 queued event(s) dropped."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return ParamName(info.param.name); });

TEST_F(AnalyticsSdkTest, SettingsRefuseSlotsThatDoNotExist) {
  ConfigureSlots();
  sdk().settings().UpdateGameKey(5, "x");
  // A refused key must not be quoted in the warning either.
  sdk().settings().UpdateSecretKey(-1, kSecret);
  EXPECT_TRUE(AnyLineContains("there is no platform in slot 5"));
  EXPECT_FALSE(AnyLineContains(kSecret));
  // Entry answers a slot that does not exist with null, so callers have to check before they use
  // the result.
  EXPECT_EQ(sdk().settings().Entry(5), nullptr);
  sdk().settings().UpdateBuild(2, "1.4");
  EXPECT_EQ(sdk().settings().Entry(2)->build, "1.4");
  EXPECT_TRUE(sdk().settings().basicView());
}

TEST_F(AnalyticsSdkTest, RemovingTheHostEndsTheSession) {
  ConfigureSlots();
  GameObject& host = MakeHost();
  sdk().Initialize(0);
  Simulate(1.0);
  // No time is simulated afterwards: the session has to end within Destroy itself.
  engine().Destroy(host);
  EXPECT_FALSE(sdk().HasHost());
  ASSERT_FALSE(sdk().SentEvents().empty());
  EXPECT_EQ(sdk().SentEvents().back().kind, "session");
  EXPECT_EQ(calls().Calls().back().name, "EndSession");
}

}  // namespace
}  // namespace Platform::Testing
