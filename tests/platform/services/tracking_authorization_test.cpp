/*
 * Checks that a scripted answer to the tracking prompt reaches the caller later, sets the reported
 * status and is remembered. Each test writes an answer into the services script, asks through
 * Request and compares what the callback delivered. A definite answer is stored in the data folder
 * and outlives the engine, so the order of script, request and restart matters.
 */
#include "platform/services/tracking_authorization.h"

#include <optional>

#include <gtest/gtest.h>

#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

using Status = TrackingAuthorizationStatus;

class TrackingAuthorizationTest : public SimulatedServicesTest {
 protected:
  TrackingAuthorization& tracking() { return engine().System<TrackingAuthorization>(); }
  // The callback writes to a local by reference, so it has to run before this returns; one
  // simulated second covers the 0.5 s latency. If no answer comes, the result is empty and equals
  // no status.
  std::optional<Status> Request() {
    std::optional<Status> answer;
    tracking().RequestAuthorization([&answer](Status status) { answer = status; });
    EXPECT_FALSE(answer.has_value()) << "the answer comes later, on the main thread";
    Simulate(1.0);
    return answer;
  }
};

struct TrackingCase {
  const char* answer;
  Status status;
};

class TrackingAnswerTest : public TrackingAuthorizationTest,
                           public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingAnswerTest, TheUsersScriptedAnswerArrivesAndIsKept) {
  SetScript({{"tracking", {{"answer", GetParam().answer}, {"latency", 0.5}}}});
  // Read before the request, to show that the script alone does not set the status.
  EXPECT_EQ(tracking().Status(), Status::NotDetermined);
  EXPECT_EQ(Request(), GetParam().status);
  EXPECT_EQ(tracking().Status(), GetParam().status);
  EXPECT_EQ(calls().CallsTo("tracking", "RequestAuthorization").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, TrackingAnswerTest,
                         ::testing::Values(TrackingCase{"authorized", Status::Authorized},
                                           TrackingCase{"denied", Status::Denied},
                                           TrackingCase{"restricted", Status::Restricted},
                                           TrackingCase{"notDetermined", Status::NotDetermined}),
                         [](const ::testing::TestParamInfo<TrackingCase>& info) {
                           return ParamName(info.param.answer);
                         });

TEST_F(TrackingAuthorizationTest, OnceAnsweredTheUserIsNotAskedAgainEvenAfterARestart) {
  SetScript({{"tracking", {{"answer", "denied"}}}});
  EXPECT_EQ(Request(), Status::Denied);
  // The new engine shares the data folder but not the script, which is set again with the opposite
  // answer. Getting Denied once more shows that the stored answer wins.
  StartEngine();
  SetScript({{"tracking", {{"answer", "authorized"}}}});
  EXPECT_EQ(Request(), Status::Denied);
}

TEST_F(TrackingAuthorizationTest, AnUnansweredPromptAsksAgainNextTime) {
  SetScript({{"tracking", {{"answer", "notDetermined"}}}});
  EXPECT_EQ(Request(), Status::NotDetermined);
  // NotDetermined does not count as an answer, so the second request reads the changed script.
  SetScript({{"tracking", {{"answer", "authorized"}}}});
  EXPECT_EQ(Request(), Status::Authorized);
}

}  // namespace
}  // namespace Platform::Testing
