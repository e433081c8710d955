/*
 * Follows the consent component through first and later starts, failures, the re-opened form and
 * the region lookup. A consent test scripts the platform, makes the component, calls Initialize()
 * and lets simulated time run, then reads the "ConsentState" preference, the number of completions
 * and the log. The state is 0 before an answer, 1 for consent or where none is needed, and 2 for a
 * refusal; a stored 1 or 2 completes the next start at once. The region tests stand apart: they
 * make an HTTP request to a local address and wait in real time.
 */
#include "mediation/consent/tg_privacy_consent.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "local_http_server.h"
#include "mediation/adapters/tg_admob.h"
#include "mediation/consent/tg_inmobi_choice.h"
#include "mediation/core/tollgate.h"
#include "mediation_services_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/consent_form_overlay.h"
#include "platform/services/consent_platform.h"
#include "platform/ui/ui_input.h"

namespace MediationTesting {
namespace {

// These texts are compared letter for letter, so a change to the component's wording has to be
// made here too.
constexpr std::string_view kStarted = "Tollgate: Initializing Privacy consent form !";
constexpr std::string_view kLoadedNotRegulated =
    "Tollgate: InMobi: Consent from loaded | {gdprApplies: false, cmpLoaded: true}";
constexpr std::string_view kLoadedRegulated =
    "Tollgate: InMobi: Consent from loaded | {gdprApplies: true, cmpLoaded: true}";
constexpr std::string_view kShown = "Tollgate: InMobi: Consent from shown.";
constexpr std::string_view kIab = "Tollgate: InMobi: Consent form received IAB Vendor consent.";
constexpr std::string_view kNonIab =
    "Tollgate: InMobi: Consent form received Non-IAB Vendor consent.";
constexpr std::string_view kAdditional =
    "Tollgate: InMobi: Consent form received additional consent.";

// Completions are counted rather than flagged, because completing twice would be as wrong as not
// completing.
class PrivacyConsentTest : public MediationServicesTest {
 protected:
  // The consent component on an object of its own, or beside a core as the core adds it;
  // counts the completions.
  TG_PrivacyConsent& MakeConsent(Platform::GameObject* coreObject = nullptr) {
    // The object has another name than the core's and no core on it, so the tests without a core
    // show that the consent flow runs on its own.
    Platform::GameObject& object =
        coreObject ? *coreObject : engine().CreateObject("ConsentHolder");
    TG_PrivacyConsent& consent = object.AddComponent<TG_PrivacyConsent>();
    // Subscribed before the caller can run Initialize(), which completes on the spot when an
    // answer is stored. A later subscription would miss that.
    completions_ = TG_PrivacyConsent::OnInitialized.Subscribe([this] { ++completed; });
    return consent;
  }
  // The default of -1 tells a key that was never written from the 0 of a first start.
  int ConsentState() { return prefs().GetInt("ConsentState", -1); }
  bool FormOnScreen() { return engine().Find(Platform::ConsentFormOverlay::kRootName) != nullptr; }
  // The whole log line for a completion with the given state. Counting it checks both the state
  // reported and how often it was reported.
  std::string Completed(int state) {
    return "Tollgate: Privacy consent has been initialized current status is: " +
           std::to_string(state);
  }

  int completed = 0;

 private:
  Platform::Subscription completions_;
};

TEST_F(PrivacyConsentTest, WhereConsentIsNotNeededItCompletesAtTheLoadAndRecordsIt) {
  // The latency opens a gap between Initialize() and the platform's load, so the checks before and
  // after it see different stages.
  SetScript({{"consent", {{"required", false}, {"latency", 0.5}}}});
  TG_PrivacyConsent& consent = MakeConsent();
  consent.Initialize();
  EXPECT_EQ(ConsentState(), 0) << "written at first start, before the platform answers";
  // Fatal, because the pointer is followed on the next line.
  ASSERT_NE(consent.inMobiChoice.Get(), nullptr);
  EXPECT_EQ(consent.inMobiChoice->gameObject().GetComponent<TG_PrivacyConsent>(), &consent)
      << "the choice component sits on the same object";
  EXPECT_EQ(completed, 0);

  Simulate(1.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ConsentState(), 1);
  EXPECT_FALSE(consent.IsConsentRequired());
  EXPECT_FALSE(FormOnScreen());
  // The full list, in order. It also shows that no line about a form or a vendor consent was
  // logged.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{std::string(kStarted),
                                      "Tollgate: InMobi: Initializing Consent form with pCode: " +
                                          std::string(TG_InMobiChoice::kPublisherCode),
                                      std::string(kLoadedNotRegulated), Completed(1)}));
  const auto start = calls().CallsTo("consent", "StartChoice");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].Arg("pCode"), TG_InMobiChoice::kPublisherCode);
  EXPECT_EQ(start[0].Arg("advertisingIdPrompt"), "false");
}

struct FirstAnswer {
  const char* answer;
  int state;  // "ConsentState" afterwards
};

class FirstStartAnswerTest : public PrivacyConsentTest,
                             public ::testing::WithParamInterface<FirstAnswer> {};

// A first start with the regulation in force. The flow must wait for the user, however long that
// takes, and then complete once with the state that matches the button.
TEST_P(FirstStartAnswerTest, InARegulatedRegionNothingCompletesUntilTheUserAnswers) {
  // "wait" leaves the form open, so that the test can press a button itself.
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  TG_PrivacyConsent& consent = MakeConsent();
  consent.Initialize();
  Simulate(5.0);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(FormOnScreen());
  EXPECT_TRUE(consent.IsConsentRequired());
  EXPECT_EQ(ConsentState(), 0);
  EXPECT_EQ(Count(kLoadedRegulated), 1);
  EXPECT_EQ(Count(kShown), 1);
  EXPECT_FALSE(consent.GetTCFString().has_value());

  // The std::string makes this a comparison of text. Two plain char pointers would compare
  // addresses.
  const std::string button = GetParam().answer == std::string("accept")
                                 ? std::string(Platform::ConsentPlatform::kAcceptButton)
                                 : std::string(Platform::ConsentPlatform::kRejectButton);
  // Fatal, because without a tap there is no answer and each check below would fail for the same
  // dull reason.
  ASSERT_TRUE(engine().System<Platform::UiInput>().TapButton(button));
  Step(2);
  EXPECT_EQ(completed, 1) << "completes once although three consent events arrive";
  EXPECT_EQ(ConsentState(), GetParam().state);
  EXPECT_EQ(Count(Completed(GetParam().state)), 1);
  // One answer brings three separate consent events, and each is logged once although only one
  // completion follows.
  EXPECT_EQ(Count(kIab), 1);
  EXPECT_EQ(Count(kNonIab), 1);
  EXPECT_EQ(Count(kAdditional), 1);
  EXPECT_EQ(consent.GetTCFString(), engine().System<Platform::ConsentPlatform>().GetTCString());
  EXPECT_TRUE(consent.GetTCFString().has_value());
  EXPECT_FALSE(FormOnScreen());
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstStartAnswerTest,
                         ::testing::Values(FirstAnswer{"accept", 1}, FirstAnswer{"reject", 2}),
                         [](const ::testing::TestParamInfo<FirstAnswer>& info) {
                           return ParamName(info.param.answer);
                         });

// Follows an answer all the way: from the form to the stored state, from there to the core, and
// from the core to the flag in the ad request. State 2 must give "1" and state 1 must give "0".
TEST_F(PrivacyConsentTest, ARefusalReachesTheNetworksAsNoConsent) {
  SetScript({{"consent", {{"required", true}, {"answer", "reject"}}}});
  Platform::GameObject& object = engine().CreateObject("Tollgate");
  Tollgate& core = object.AddComponent<Tollgate>();
  // Put on the core's own object, which is the arrangement the whole chain is tested in.
  TG_PrivacyConsent& consent = MakeConsent(&object);
  TG_AdMob& admob = object.AddComponent<TG_AdMob>();
  admob.adUnits.RewardedId = "ca-app-pub-3940256099942544/5224354917";
  // What the AdMob SDK was asked for in the last rewarded load: "1" is a non-personalised ad.
  auto lastNpa = [this] { return calls().CallsTo("admob", "LoadRewardedAd").back().Arg("npa"); };
  consent.Initialize();
  Simulate(3.0);
  ASSERT_EQ(ConsentState(), 2);
  // Brings the core in line with the stored answer. In both halves it runs after the state has
  // changed and before the ad is requested, as the request's flag depends on it.
  core.SetGDPRConsentState();
  EXPECT_FALSE(core.GetConsentState());
  admob.RequestRewarded();
  EXPECT_EQ(lastNpa(), "1");
  Simulate(2.0);

  // The same user consents later from the re-opened form.
  SetScript({{"consent", {{"required", true}, {"answer", "accept"}}}});
  // Re-opening the form lets a stored refusal be replaced, so state 2 is not final.
  consent.ShowConsent();
  Simulate(3.0);
  ASSERT_EQ(ConsentState(), 1);
  core.SetGDPRConsentState();
  EXPECT_TRUE(core.GetConsentState());
  admob.RequestRewarded();
  EXPECT_EQ(lastNpa(), "0");
}

// The state left by the first run, 1 for consent or 2 for a refusal.
struct ReturningCase {
  int stored;
};

class ReturningConsentUserTest : public PrivacyConsentTest,
                                 public ::testing::WithParamInterface<ReturningCase> {};

// The first run earns its answer through the scripted form. The second uses the same data folder
// and must rely on the stored state, even though the regulation still applies.
TEST_P(ReturningConsentUserTest, AStoredAnswerCompletesAtTheLoadWithoutTheForm) {
  const int stored = GetParam().stored;
  SetScript({{"consent", {{"required", true}, {"answer", stored == 1 ? "accept" : "reject"}}}});
  MakeConsent().Initialize();
  Simulate(3.0);
  ASSERT_EQ(ConsentState(), stored);

  StartEngine();  // the next start of the app
  // The fixture object lives through both runs, so the first run's completion has to be taken out
  // of the count.
  completed = 0;
  // With "wait", a form opened by mistake would stay on screen, where the check below would see
  // it.
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  // This also subscribes again, as StartEngine() dropped the first run's listener.
  TG_PrivacyConsent& consent = MakeConsent();
  log_.Clear();
  consent.Initialize();
  EXPECT_EQ(completed, 1) << "at once, before the platform has loaded";
  Simulate(1.0);
  // The platform's load arrives after the early completion and must not cause a second one.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(FormOnScreen());
  EXPECT_EQ(Count(kShown), 0);
  EXPECT_EQ(ConsentState(), stored) << "the earlier answer stands";
  EXPECT_EQ(Count(Completed(stored)), 1);
  // The requirement is known from the platform's load and does not depend on the form having been
  // shown.
  EXPECT_TRUE(consent.IsConsentRequired());
}

INSTANTIATE_TEST_SUITE_P(StoredAnswers, ReturningConsentUserTest,
                         ::testing::Values(ReturningCase{1}, ReturningCase{2}),
                         [](const ::testing::TestParamInfo<ReturningCase>& info) {
                           return "Stored" + std::to_string(info.param.stored);
                         });

// Here the state is written straight into the preferences, with no earlier consent flow behind it.
// The stored number alone must be enough.
TEST_F(PrivacyConsentTest, AGameStoredConsentCompletesAtOnceEvenWhereTheRegulationApplies) {
  // Written before Initialize(), which must find it there and not replace it with the 0 of a first
  // start.
  prefs().SetInt("ConsentState", 1);
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  TG_PrivacyConsent& consent = MakeConsent();
  consent.Initialize();
  EXPECT_EQ(completed, 1);
  Simulate(1.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ConsentState(), 1);
}

// Since a stored answer completes during Initialize(), a load that fails afterwards can neither
// hold up the start nor change the state. Without a stored answer the same failure never
// completes, as the stuck cases show.
TEST_F(PrivacyConsentTest, AReturningUserStartsEvenWhenThePlatformCannotLoad) {
  prefs().SetInt("ConsentState", 2);
  SetScript({{"consent", {{"failLoad", "No connection"}}}});
  MakeConsent().Initialize();
  Simulate(2.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Count(Completed(2)), 1);
  EXPECT_EQ(Count("Tollgate: InMobi: Consent from failed to load. Error: No connection"), 1);
  EXPECT_EQ(ConsentState(), 2) << "the refusal stands";
}

// A situation in which the flow must not complete. The state is listed separately because an
// answer can be stored without completing anything.
struct StuckCase {
  const char* name;
  nlohmann::json script;
  std::string line;
  int state;
};

class StuckConsentTest : public PrivacyConsentTest,
                         public ::testing::WithParamInterface<StuckCase> {};

// The stored state and the completion are independent. The CCPA cases end with 1 or 2 stored and
// still no completion in five simulated seconds.
TEST_P(StuckConsentTest, WithoutAConsentAnswerHandlingDoesNotComplete) {
  SetScript(GetParam().script);
  MakeConsent().Initialize();
  Simulate(5.0);
  EXPECT_EQ(completed, 0) << GetParam().name;
  EXPECT_EQ(Count(GetParam().line), 1) << GetParam().name;
  EXPECT_EQ(ConsentState(), GetParam().state);
  EXPECT_FALSE(FormOnScreen());
}

// The CCPA cases use the same scripted answer and differ in ccpaString. Left out it ends in state
// 1, while "1YYN" and the too short "YN" both end in 2, so text that cannot be read counts as a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, StuckConsentTest,
    ::testing::Values(
        StuckCase{"load failure",
                  {{"consent", {{"failLoad", "No connection"}}}},
                  "Tollgate: InMobi: Consent from failed to load. Error: No connection",
                  0},
        StuckCase{"form closed without an answer",
                  {{"consent", {{"required", true}, {"answer", "dismiss"}}}},
                  "Tollgate: InMobi: Consent form closed without an answer.",
                  0},
        StuckCase{"only a CCPA answer",
                  {{"consent", {{"required", true}, {"answer", "ccpa"}}}},
                  "Tollgate: InMobi: Consent form received CCPA consent.",
                  1},
        // Opted out of the sale, or an answer in no known form: both are stored as a refusal.
        StuckCase{"a CCPA opt-out",
                  {{"consent", {{"required", true}, {"answer", "ccpa"}, {"ccpaString", "1YYN"}}}},
                  "Tollgate: InMobi: Consent form received a CCPA opt-out.",
                  2},
        StuckCase{"a garbled CCPA answer",
                  {{"consent", {{"required", true}, {"answer", "ccpa"}, {"ccpaString", "YN"}}}},
                  "Tollgate: InMobi: Consent form received a CCPA opt-out.",
                  2}),
    [](const ::testing::TestParamInfo<StuckCase>& info) { return ParamName(info.param.name); });

// The stuck cases check the text of this line and how often it comes; here it is the level it is
// logged at.
TEST_F(PrivacyConsentTest, ALoadFailureIsAnError) {
  SetScript({{"consent", {{"failLoad", "No connection"}}}});
  MakeConsent().Initialize();
  Simulate(1.0);
  EXPECT_EQ(LevelOf("Tollgate: InMobi: Consent from failed to load. Error: No connection"),
            Platform::LogLevel::Error);
}

TEST_F(PrivacyConsentTest, ReopeningTheFormPausesBackgroundAdsUntilTwoSecondsAfterTheAnswer) {
  // No consent is needed at the start, so the first flow completes without a form and the form
  // seen later is the re-opened one.
  SetScript({{"consent", {{"required", false}}}});
  Platform::GameObject& object = engine().CreateObject("Tollgate");
  Tollgate& core = object.AddComponent<Tollgate>();
  TG_PrivacyConsent& consent = MakeConsent(&object);
  consent.Initialize();
  Simulate(1.0);
  ASSERT_EQ(completed, 1);

  SetScript({{"consent", {{"answer", "wait"}}}});
  consent.ShowConsent();
  // The pause is set within the call, before the form appears, so no background ad can slip in
  // between.
  EXPECT_TRUE(core.pauseBackgroundAds);
  Step();
  ASSERT_TRUE(FormOnScreen());
  // Much longer than the two-second delay, which shows that the delay runs from the answer and not
  // from the opening.
  Simulate(10.0);
  EXPECT_TRUE(core.pauseBackgroundAds) << "held while the form is up";

  ASSERT_TRUE(
      engine().System<Platform::UiInput>().TapButton(Platform::ConsentPlatform::kAcceptButton));
  // At 1.5 s after the tap the pause still holds, and at 2.5 s it has ended. The two checks place
  // the two-second delay between them.
  Simulate(1.5);
  EXPECT_TRUE(core.pauseBackgroundAds);
  Simulate(1.0);
  EXPECT_FALSE(core.pauseBackgroundAds);
  EXPECT_EQ(completed, 1) << "mediation is not started a second time";
  EXPECT_EQ(Count(Completed(1)), 1);
}

// A form that is dismissed brings no consent event, so the end of the pause must not depend on
// one.
TEST_F(PrivacyConsentTest, ClosingTheReopenedFormWithoutAnAnswerStillResumesBackgroundAds) {
  SetScript({{"consent", {{"required", false}}}});
  Platform::GameObject& object = engine().CreateObject("Tollgate");
  Tollgate& core = object.AddComponent<Tollgate>();
  TG_PrivacyConsent& consent = MakeConsent(&object);
  consent.Initialize();
  Simulate(1.0);
  // The form closes after 0.5 s. Two more seconds of pause would end at 2.5 s, inside the 3 s
  // simulated below.
  SetScript({{"consent", {{"answer", "dismiss"}, {"answerDelay", 0.5}}}});
  consent.ShowConsent();
  Simulate(3.0);
  EXPECT_FALSE(core.pauseBackgroundAds);
  // The dismissal leaves the earlier state of 1 as it was.
  EXPECT_EQ(ConsentState(), 1);
}

// With no form there is neither an answer nor a closing to end the pause, so a failed load needs
// its own way out. Otherwise background ads would stay off for the rest of the run.
TEST_F(PrivacyConsentTest, ReopeningAfterALoadFailureDoesNotLeaveBackgroundAdsPaused) {
  SetScript({{"consent", {{"failLoad", "No connection"}}}});
  Platform::GameObject& object = engine().CreateObject("Tollgate");
  Tollgate& core = object.AddComponent<Tollgate>();
  TG_PrivacyConsent& consent = MakeConsent(&object);
  consent.Initialize();
  Simulate(3.0);
  consent.ShowConsent();  // no form can come
  Simulate(3.0);
  EXPECT_FALSE(core.pauseBackgroundAds);
  EXPECT_FALSE(FormOnScreen());
  EXPECT_EQ(completed, 0);
}

// These calls may come before Initialize(), when the object has no choice component yet. They must
// give empty results and send nothing to the platform.
TEST_F(PrivacyConsentTest, BeforeInitializeThereIsNoConsentStringAndNoRequirement) {
  TG_PrivacyConsent& consent = MakeConsent();
  // The result is an optional without a value, which callers can tell from a string that is
  // present.
  EXPECT_FALSE(consent.GetTCFString().has_value());
  EXPECT_FALSE(consent.IsConsentRequired());
  consent.ShowConsent();  // nothing to re-open yet
  Step();
  EXPECT_FALSE(FormOnScreen());
  EXPECT_TRUE(calls().CallsTo("consent").empty());
}

// The second call must add neither another choice component nor another platform request, since
// two of them could complete the start twice.
TEST_F(PrivacyConsentTest, ASecondInitializeAddsNoSecondConsentFlow) {
  TG_PrivacyConsent& consent = MakeConsent();
  consent.Initialize();
  consent.Initialize();
  Simulate(1.0);
  EXPECT_EQ(consent.gameObject().GetComponents<TG_InMobiChoice>().size(), 1u);
  EXPECT_EQ(calls().CallsTo("consent", "StartChoice").size(), 1u);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Count(kStarted), 1);
}

class RegionQueryTest : public PrivacyConsentTest {
 protected:
  // Runs the region query against `address` until it has logged its result.
  TG_PrivacyConsent& Query(const std::string& address) {
    TG_PrivacyConsent& consent = MakeConsent();
    // A value that the failure tests do not expect. If Unknown is found afterwards, the query
    // wrote it and it is not left over.
    consent.Region = TG_PrivacyConsent::EEARegionStatus::InEEA;
    // The query is a coroutine, so it moves on only while the loop below keeps stepping the
    // engine.
    consent.StartCoroutine(consent.DetectRegionViaGoogleService(address));
    // Ends at the first result line, which success and error both log with this text. A query that
    // never reports is given up after 1000 rounds of at least 2 ms, so the test fails instead of
    // hanging.
    for (int i = 0; i < 1000 && !AnyLineContains("Region Status : "); ++i) {
      Step();
      // The reply comes over a real connection, so the loop has to let real time pass and not just
      // simulated time.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return consent;
  }
};

// Nothing is expected to listen on port 1 of the local machine, so the connection fails without a
// server being needed.
TEST_F(RegionQueryTest, AConnectionErrorLeavesTheRegionUnknown) {
  TG_PrivacyConsent& consent = Query("http://127.0.0.1:1");
  EXPECT_TRUE(AnyLineContains(
      "Tollgate: Region Status : Validate EEA region status via Google service error: "));
  EXPECT_EQ(consent.Region, TG_PrivacyConsent::EEARegionStatus::Unknown);
}

// A reply body and what it must lead to. The body is served as it stands, so it can be something
// other than JSON.
struct RegionCase {
  const char* body;
  TG_PrivacyConsent::EEARegionStatus region;
  const char* line;  // logged exactly, or the start of the logged error
  bool error;
  const char* name;
};

class RegionReplyTest : public RegionQueryTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionReplyTest, TheReplyDecidesTheRegion) {
  // Declared before the query runs and kept to the end of the test, so it is there to answer for
  // as long as the query needs.
  LocalHttpServer server(GetParam().body);
  TG_PrivacyConsent& consent = Query(server.address());
  EXPECT_EQ(consent.Region, GetParam().region);
  // The path is added by the query, as only the bare address is passed in. Comparing the whole
  // list also shows that one request was made and not repeated.
  EXPECT_EQ(server.paths(), std::vector<std::string>{"/getconfig/pubvendors"});
  if (GetParam().error) {
    // Needed besides the loop, which would pass without checking anything if no line matched.
    EXPECT_TRUE(AnyLineContains(GetParam().line));
    for (const Platform::LogLine& line : log_.Lines()) {
      // Only the start is compared, because the rest of the line is the text of the particular
      // error.
      if (line.text.starts_with(GetParam().line)) {
        EXPECT_EQ(line.level, Platform::LogLevel::Error);
      }
    }
  } else {
    EXPECT_EQ(Count(GetParam().line), 1);
  }
}

// A body of "null" is valid JSON without an answer, so it gives Unknown as an ordinary result.
// Text that is not JSON, or "yes" where a boolean belongs, gives Unknown too but is logged as an
// error.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegionReplyTest,
    ::testing::Values(
        RegionCase{R"({"is_request_in_eea_or_unknown":true})",
                   TG_PrivacyConsent::EEARegionStatus::InEEA, "Tollgate: Region Status : InEEA",
                   false, "InEEA"},
        RegionCase{R"({"is_request_in_eea_or_unknown":false})",
                   TG_PrivacyConsent::EEARegionStatus::NotInEEA,
                   "Tollgate: Region Status : NotInEEA", false, "NotInEEA"},
        RegionCase{"null", TG_PrivacyConsent::EEARegionStatus::Unknown,
                   "Tollgate: Region Status : Unknown", false, "NullBody"},
        RegionCase{"<html>", TG_PrivacyConsent::EEARegionStatus::Unknown,
                   "Tollgate: Region Status : Validate EEA region status via Google service "
                   "error: ",
                   true, "NotJson"},
        RegionCase{R"({"is_request_in_eea_or_unknown":"yes"})",
                   TG_PrivacyConsent::EEARegionStatus::Unknown,
                   "Tollgate: Region Status : Validate EEA region status via Google service "
                   "error: ",
                   true, "NotABool"}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MediationTesting
