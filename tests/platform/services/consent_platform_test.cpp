/*
 * Drives the simulated consent platform through StartChoice with a scripted "consent" section and
 * compares the exact sequence of events it raises. A test sets the script first, subscribes a
 * Trace before the start so that no event is missed, and then moves simulated time with Simulate
 * or Step, because results arrive in the platform's own turn and not inside the call. Next to the
 * events, the tests check the state that must agree with them: the form overlay in the scene, the
 * consent status and the stored TC string. The TC string is checked down to its bits, and
 * StartEngine stands for the next run of the app, in which a stored answer still counts.
 */
#include "platform/services/consent_platform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/services/consent_form_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

constexpr std::string_view kCode = "p-ABCDEFGHIJKLM";

// Every event of the platform, in order, as short words.
struct Trace {
  // The callbacks capture this, so a Trace has to stay where it was built: a copy's subscriptions
  // would still write into the original. Subscribing in the constructor means a Trace made before
  // StartChoice sees the run from its first event.
  explicit Trace(ConsentPlatform& cmp) {
    subs.push_back(cmp.OnCmpLoaded.Subscribe([this](const ConsentPing& ping) {
      events.push_back(std::string("loaded:") + (ping.gdprApplies ? "gdpr" : "none"));
    }));
    subs.push_back(cmp.OnCmpLoadFailed.Subscribe(
        [this](const std::string& error) { events.push_back("failed:" + error); }));
    subs.push_back(
        cmp.OnCmpShown.Subscribe([this](const ConsentPing&) { events.push_back("shown"); }));
    // Builds one handler for the three decision events, which differ only in their prefix. The
    // inner lambda keeps the bare pointer, which stays valid because the names passed in are
    // string literals. The TC string is collected separately, so event lists can be compared
    // without knowing the encoded text.
    auto decision = [this](const char* name) {
      return [this, name](const ConsentDecision& d) {
        events.push_back(std::string(name) + (d.accepted ? ":yes" : ":no"));
        tcStrings.push_back(d.tcString);
      };
    };
    subs.push_back(cmp.OnReceiveIABVendorConsent.Subscribe(decision("iab")));
    subs.push_back(cmp.OnReceiveNonIABVendorConsent.Subscribe(decision("nonIab")));
    subs.push_back(cmp.OnReceiveAdditionalConsent.Subscribe(decision("additional")));
    subs.push_back(cmp.OnCCPAConsentReceived.Subscribe(
        [this](const std::string& text) { events.push_back("ccpa:" + text); }));
    subs.push_back(cmp.OnFormDismissed.Subscribe([this] { events.push_back("dismissed"); }));
  }
  std::vector<std::string> events;
  std::vector<std::string> tcStrings;
  // Declared last and therefore destroyed first, before the vectors that the callbacks write to.
  std::vector<Subscription> subs;
};

using Events = std::vector<std::string>;

class ConsentPlatformTest : public SimulatedServicesTest {
 protected:
  // Looks the platform up on each call instead of keeping a reference, so after StartEngine the
  // same expression reaches the new engine's platform.
  ConsentPlatform& cmp() { return engine().System<ConsentPlatform>(); }
  // Looks for the overlay's root object by name, so it tells what is in the scene and not what the
  // platform reports. The two can differ for a step: a forced form is already up before its
  // "shown" event.
  bool FormOnScreen() const {
    return const_cast<ConsentPlatformTest*>(this)->engine().Find(ConsentFormOverlay::kRootName) !=
           nullptr;
  }
};

// The TC string's bits, decoded from base64url.
std::vector<bool> Bits(const std::string& tc) {
  static const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::vector<bool> bits;
  for (char c : tc) {
    const auto index = alphabet.find(c);
    EXPECT_NE(index, std::string::npos) << "not base64url: " << c;
    for (int i = 5; i >= 0; --i) bits.push_back(((index >> i) & 1u) != 0);
  }
  return bits;
}
// Reads count bits as one big-endian number: the bits 1, 0, 1 give 5. The result holds up to 64
// bits, enough for the 36-bit time field. at() throws when the string is too short, so a truncated
// segment fails the test instead of reading past the end.
std::uint64_t Read(const std::vector<bool>& bits, std::size_t from, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 1) | (bits.at(from + i) ? 1u : 0u);
  return value;
}

// The two waits stand on either side of the 0.5 s latency: nothing at 0.3 s, the answer by 0.7 s.
// The status must move from Unknown to NotRequired, so a caller can tell "not loaded yet" from "no
// consent needed". No TC string is written when nobody was asked.
TEST_F(ConsentPlatformTest, WhereTheRegulationDoesNotApplyItLoadsAfterItsLatencyAndShowsNoForm) {
  SetScript({{"consent", {{"latency", 0.5}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  Simulate(0.3);
  EXPECT_TRUE(trace.events.empty()) << "answers come asynchronously, after the latency";
  EXPECT_EQ(cmp().consentStatus(), ConsentStatus::Unknown);
  Simulate(0.4);
  EXPECT_EQ(trace.events, Events({"loaded:none"}));
  EXPECT_FALSE(FormOnScreen());
  EXPECT_EQ(cmp().consentStatus(), ConsentStatus::NotRequired);
  EXPECT_FALSE(cmp().IsConsentFormAvailable());
  EXPECT_FALSE(cmp().GetTCString().has_value());

  const auto started = calls().CallsTo("consent", "StartChoice");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Arg("pCode"), kCode);
  EXPECT_EQ(started[0].Arg("advertisingIdPrompt"), "false");
}

// One scripted answer and what must follow it. The events are those after "shown"; stored says
// whether a TC string exists afterwards, and accepted is read only when it does.
struct AnswerCase {
  const char* answer;
  Events events;
  bool stored;
  bool accepted;
};

class ConsentAnswerTest : public ConsentPlatformTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

// The first wait ends after the load but before the 1 s answer delay, so the open form can be
// examined. The second brings the total to 1.7 s, past the answer. A rejection is stored just as
// an acceptance is and gives Obtained, while a dismissal or a CCPA answer leaves the status at
// Required.
TEST_P(ConsentAnswerTest, TheScriptedUserAnswersTheFormThePlatformShowsByItself) {
  const AnswerCase& c = GetParam();
  SetScript({{"consent", {{"required", true}, {"answer", c.answer}, {"answerDelay", 1.0}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  Simulate(0.6);
  EXPECT_EQ(trace.events, Events({"loaded:gdpr", "shown"}));
  EXPECT_TRUE(FormOnScreen());
  EXPECT_EQ(cmp().consentStatus(), ConsentStatus::Required);

  Simulate(1.1);
  Events expected{"loaded:gdpr", "shown"};
  expected.insert(expected.end(), c.events.begin(), c.events.end());
  EXPECT_EQ(trace.events, expected);
  EXPECT_FALSE(FormOnScreen()) << "the overlay goes when the form closes";
  EXPECT_EQ(cmp().GetTCString().has_value(), c.stored);
  EXPECT_EQ(cmp().consentStatus(), c.stored ? ConsentStatus::Obtained : ConsentStatus::Required);
  if (c.stored) {
    // The three decision events must carry the very string that was stored, so a listener may use
    // either source.
    for (const std::string& tc : trace.tcStrings) EXPECT_EQ(tc, *cmp().GetTCString());
    const std::vector<bool> bits = Bits(*cmp().GetTCString());
    // Purpose consents follow the core segment's fixed fields (152 bits in).
    EXPECT_EQ(Read(bits, 152, 24), c.accepted ? 0xFFC000u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentAnswerTest,
    ::testing::Values(AnswerCase{"accept", {"iab:yes", "nonIab:yes", "additional:yes"}, true, true},
                      AnswerCase{"reject", {"iab:no", "nonIab:no", "additional:no"}, true, false},
                      AnswerCase{"dismiss", {"dismissed"}, false, false},
                      AnswerCase{"ccpa", {"ccpa:1YNN"}, false, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return ParamName(info.param.answer); });

// With "wait" no scripted answer closes the form, which leaves it to be found and tapped as a bot
// would do it. The button names are thus part of the contract, and the buttons must leave the
// scene together with the form.
TEST_F(ConsentPlatformTest, TheFormIsAnOverlayOnTopThatTheBotAnswersByButtonName) {
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  Simulate(5.0);
  ASSERT_TRUE(FormOnScreen()) << "with \"wait\" the form stays until someone answers";
  GameObject* root = engine().Find(ConsentFormOverlay::kRootName);
  EXPECT_EQ(root->scene(), &engine().PersistentScene()) << "kept across scene loads";
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, ConsentFormOverlay::kSortingOrder);
  for (std::string_view name : {ConsentPlatform::kAcceptButton, ConsentPlatform::kRejectButton,
                                ConsentPlatform::kDismissButton}) {
    EXPECT_NE(UiInput::FindButtonByName(engine(), name), nullptr) << name;
  }

  ASSERT_TRUE(engine().System<UiInput>().TapButton(ConsentPlatform::kRejectButton));
  // The decision is reported in the platform's turn after the tap, so the engine has to step
  // before the events are compared.
  Step(2);
  EXPECT_EQ(trace.events, Events({"loaded:gdpr", "shown", "iab:no", "nonIab:no", "additional:no"}));
  EXPECT_FALSE(FormOnScreen());
  EXPECT_EQ(UiInput::FindButtonByName(engine(), ConsentPlatform::kAcceptButton), nullptr);
}

// The tap comes at 0.6 s, well before the scripted acceptance 2 s after the form opens. Simulating
// 3 s more passes that moment, so a script answer that was still pending would show up as a second
// set of events.
TEST_F(ConsentPlatformTest, ATapBeforeTheScriptedAnswerWinsAndTheScriptDoesNotAnswerTwice) {
  SetScript({{"consent", {{"required", true}, {"answer", "accept"}, {"answerDelay", 2.0}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  Simulate(0.6);
  ASSERT_TRUE(engine().System<UiInput>().TapButton(ConsentPlatform::kRejectButton));
  Simulate(3.0);
  EXPECT_EQ(trace.events, Events({"loaded:gdpr", "shown", "iab:no", "nonIab:no", "additional:no"}));
}

// The second run is scripted to reject, so a form shown by mistake would change both the events
// and the stored string. The first string is copied before StartEngine, to be compared with what
// the new platform reads back.
TEST_F(ConsentPlatformTest, AReturningUserWithAStoredAnswerSeesNoForm) {
  SetScript({{"consent", {{"required", true}, {"answer", "accept"}}}});
  cmp().StartChoice(kCode, {});
  Simulate(2.0);
  const std::string tc = cmp().GetTCString().value();

  StartEngine();
  SetScript({{"consent", {{"required", true}, {"answer", "reject"}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  Simulate(3.0);
  EXPECT_EQ(trace.events, Events({"loaded:gdpr"}));
  EXPECT_FALSE(FormOnScreen());
  EXPECT_EQ(cmp().GetTCString(), tc);
  EXPECT_EQ(cmp().consentStatus(), ConsentStatus::Obtained);
}

// Walks one platform through the states in which a form can be forced: refused before the start,
// postponed during the load, and shown at once after it. The regulation does not apply here, so a
// form on screen can only come from ForceDisplayUI.
TEST_F(ConsentPlatformTest, TheFormCanBeForcedAgainAfterAnAnswerAndBeforeTheLoad) {
  SetScript({{"consent", {{"required", false}, {"answer", "wait"}}}});
  Trace trace(cmp());
  EXPECT_FALSE(cmp().ForceDisplayUI());
  EXPECT_TRUE(AnyLineContains("before the platform is started"));
  EXPECT_FALSE(FormOnScreen());

  cmp().StartChoice(kCode, {});
  EXPECT_TRUE(cmp().ForceDisplayUI());  // while loading: shown once loaded
  Simulate(1.0);
  EXPECT_EQ(trace.events, Events({"loaded:none", "shown"}));
  cmp().Answer(ConsentAnswer::Accept);
  EXPECT_FALSE(FormOnScreen()) << "the form goes at the tap";
  EXPECT_EQ(trace.events.back(), "shown") << "the answer is reported in the platform's turn";
  Step();
  EXPECT_EQ(trace.events,
            Events({"loaded:none", "shown", "iab:yes", "nonIab:yes", "additional:yes"}));

  EXPECT_TRUE(cmp().ForceDisplayUI());
  EXPECT_TRUE(FormOnScreen());
  EXPECT_EQ(trace.events.back(), "additional:yes") << "shown comes in the platform's turn";
  // The dismissal is given before "shown" has been reported. One step then delivers both in their
  // natural order, which is why "shown" is expected second to last.
  cmp().Answer(ConsentAnswer::Dismiss);
  Step();
  EXPECT_EQ(trace.events.back(), "dismissed");
  EXPECT_EQ(trace.events.at(trace.events.size() - 2), "shown");
  EXPECT_TRUE(cmp().GetTCString().has_value()) << "a dismissal keeps the earlier answer";

  // An answer without an open form is logged and dropped: it raises no event, so a late tap cannot
  // overwrite the stored decision.
  cmp().Answer(ConsentAnswer::Reject);
  EXPECT_TRUE(AnyLineContains("no consent form is showing"));
  EXPECT_EQ(trace.events.back(), "dismissed");
}

TEST_F(ConsentPlatformTest, LoadFailuresAreReportedAsynchronouslyWithTheirText) {
  SetScript({{"consent", {{"failLoad", "Network unreachable"}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  EXPECT_TRUE(trace.events.empty());
  Simulate(1.0);
  EXPECT_EQ(trace.events, Events({"failed:Network unreachable"}));
  EXPECT_FALSE(cmp().ForceDisplayUI()) << "no form comes after a failed load";
  EXPECT_TRUE(AnyLineContains("the form cannot be shown: the platform failed to load."));
  EXPECT_FALSE(FormOnScreen());

  // An empty publisher code reaches listeners through the same failure event as a network error,
  // with its own text. The second Trace is needed because the first is subscribed to the previous
  // engine's platform.
  StartEngine();
  Trace second(cmp());
  cmp().StartChoice("", {});
  Simulate(1.0);
  EXPECT_EQ(second.events, Events({"failed:The publisher code is empty."}));
}

// The debug geography overrides the scripted "required" in both directions: EEA turns false into a
// GDPR load with a form, and NotEEA turns true into a load without one. Under the age of consent,
// GDPR applies but the decision is a refusal without any form, although the script would have
// accepted.
TEST_F(ConsentPlatformTest, RequestParametersDecideTheGeographyAndAChildIsNeverAsked) {
  SetScript({{"consent", {{"required", false}, {"answer", "wait"}}}});
  {
    Trace trace(cmp());
    cmp().StartChoice(kCode, {.debugGeography = ConsentDebugGeography::EEA});
    Simulate(1.0);
    EXPECT_EQ(trace.events, Events({"loaded:gdpr", "shown"}));
  }
  StartEngine();
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  {
    Trace trace(cmp());
    cmp().StartChoice(kCode, {.debugGeography = ConsentDebugGeography::NotEEA});
    Simulate(1.0);
    EXPECT_EQ(trace.events, Events({"loaded:none"}));
  }
  StartEngine();
  SetScript({{"consent", {{"required", true}, {"answer", "accept"}}}});
  {
    Trace trace(cmp());
    cmp().StartChoice(kCode, {.tagForUnderAgeOfConsent = true});
    Simulate(3.0);
    EXPECT_EQ(trace.events, Events({"loaded:gdpr", "iab:no", "nonIab:no", "additional:no"}));
    EXPECT_FALSE(FormOnScreen());
    EXPECT_EQ(calls().CallsTo("consent", "StartChoice").at(0).Arg("underAge"), "true");
  }
}

// Follows the callback through an error, a form that closes, a form that is not needed and a
// reopened form. Each request must call back once, hence the growing count. An empty optional
// means no error, which record writes as "closed" whether or not a form was shown.
TEST_F(ConsentPlatformTest, FormCallbacksRunWhenTheFormClosesOrAtOnceWhenNoneIsNeeded) {
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  std::vector<std::string> results;
  auto record = [&results](const std::optional<std::string>& error) {
    results.push_back(error ? *error : "closed");
  };
  cmp().ShowPrivacyOptionsForm(record);
  Step();
  EXPECT_EQ(results, Events({"The consent platform has not loaded yet."}));

  cmp().StartChoice(kCode, {});
  Simulate(1.0);
  cmp().LoadAndShowConsentFormIfRequired(record);
  EXPECT_TRUE(FormOnScreen());
  cmp().Answer(ConsentAnswer::Accept);
  EXPECT_EQ(results.size(), 1u) << "the callback comes in the platform's turn";
  Step();
  EXPECT_EQ(results.back(), "closed");
  ASSERT_EQ(results.size(), 2u);

  cmp().LoadAndShowConsentFormIfRequired(record);  // answered: nothing to show
  EXPECT_FALSE(FormOnScreen());
  Step();
  EXPECT_EQ(results.size(), 3u);
  // Unlike the call before it, this one opens the form although an answer is stored, so the user
  // can change an earlier choice. A dismissal completes the callback too.
  cmp().ShowPrivacyOptionsForm(record);
  EXPECT_TRUE(FormOnScreen());
  cmp().Answer(ConsentAnswer::Dismiss);
  Step();
  EXPECT_EQ(results.size(), 4u);
}

// The answer must go from the platform and from the saved preferences, or the next start would
// find it again. Reset also allows StartChoice to run a second time on the same platform. The
// script changes to "wait" so that the returning form stays open for the check.
TEST_F(ConsentPlatformTest, ResetForgetsTheAnswerSoTheFormComesBack) {
  SetScript({{"consent", {{"required", true}, {"answer", "accept"}}}});
  cmp().StartChoice(kCode, {});
  Simulate(2.0);
  ASSERT_TRUE(cmp().GetTCString().has_value());
  cmp().Reset();
  EXPECT_FALSE(cmp().GetTCString().has_value());
  EXPECT_FALSE(engine().preferences().HasKey(ConsentPlatform::kTCStringKey));
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}}}});
  cmp().StartChoice(kCode, {});
  Simulate(1.0);
  EXPECT_TRUE(FormOnScreen());
}

// Each bad value falls back on its own: the valid "required" beside them still applies. The events
// show that the default answer is an acceptance.
TEST_F(ConsentPlatformTest, AMistypedScriptValueIsNamedAndTheDefaultUsed) {
  SetScript({{"consent", {{"latency", "soon"}, {"answer", "maybe"}, {"required", true}}}});
  Trace trace(cmp());
  cmp().StartChoice(kCode, {});
  Simulate(3.0);
  EXPECT_TRUE(AnyLineContains("\"consent.latency\" must be a number of seconds"));
  EXPECT_TRUE(AnyLineContains("\"consent.answer\" must be one of"));
  EXPECT_EQ(trace.events,
            Events({"loaded:gdpr", "shown", "iab:yes", "nonIab:yes", "additional:yes"}));
}

// Needs no engine, since the string is built from its arguments alone. The time exceeds 32 bits,
// so it would come back wrong if the 36-bit field were cut short. The CMP id starts at bit 78,
// after the 6-bit version and two 36-bit times.
TEST(ConsentTCString, CarriesVersionCreationAndCmpInItsCoreSegment) {
  const std::string tc = ConsentPlatform::BuildTCString(true, 16000000000);
  const std::vector<bool> bits = Bits(tc);
  EXPECT_EQ(tc.front(), 'C') << "version 2 in the first six bits";
  EXPECT_EQ(Read(bits, 6, 36), 16000000000u);
  EXPECT_EQ(Read(bits, 78, 12), 10u) << "CMP id";
  EXPECT_NE(tc, ConsentPlatform::BuildTCString(false, 16000000000));
}

}  // namespace
}  // namespace Platform::Testing
