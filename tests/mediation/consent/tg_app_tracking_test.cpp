/*
 * Checks what happens to a tracking status, whether passed in directly or given by the simulated
 * platform's prompt. A known status is logged, stored in the "app_tracking" preference and, unless
 * it means authorised, raised through a static event that the fixture collects. Tests that use the
 * prompt choose the platform and any scripted answer first, then ask and let simulated time pass,
 * because the answer does not come within the call.
 */
#include "mediation/consent/tg_app_tracking.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "mediation_services_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/tracking_authorization.h"

namespace MediationTesting {
namespace {

using MirelGames::Shared::Platforms;
using MirelGames::Shared::SharedUtils;

class AppTrackingTest : public MediationServicesTest {
 protected:
  // The base constructor has already cleared the static events by now, so this listener stays.
  // StartEngine() would drop it, and a test that restarts would have to subscribe again.
  AppTrackingTest() {
    events_ = TG_AppTracking::OnAuthorizationRequestCompleted.Subscribe(
        [this](std::int32_t status) { completed.push_back(status); });
  }
  TG_AppTracking& MakeTracking() {
    return engine().CreateObject("Tollgate").AddComponent<TG_AppTracking>();
  }

  // A list and not a flag, so that repeated reports show, as in {2, 2} further down.
  std::vector<std::int32_t> completed;

 private:
  Platform::Subscription events_;
};

// One status, its log text without the "Tollgate: " prefix, and whether the event is expected.
struct StatusCase {
  std::int32_t status;
  const char* line;
  bool raised;
};

class TrackingStatusTest : public AppTrackingTest,
                           public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TrackingStatusTest, EachStatusIsLoggedStoredAndReported) {
  const StatusCase& c = GetParam();
  MakeTracking().AuthorizationTrackingReceived(c.status);
  EXPECT_EQ(Lines(), std::vector<std::string>{std::string("Tollgate: ") + c.line});
  // The default of -1 is none of the statuses tested, so a missing key cannot pass for status 0.
  EXPECT_EQ(prefs().GetInt("app_tracking", -1), c.status);
  EXPECT_EQ(completed,
            c.raised ? std::vector<std::int32_t>{c.status} : std::vector<std::int32_t>{});
}

// An authorised status is recorded without the event.
INSTANTIATE_TEST_SUITE_P(Statuses, TrackingStatusTest,
                         ::testing::Values(StatusCase{0, "AppTracking not determined", true},
                                           StatusCase{1, "AppTracking already initialized", false},
                                           StatusCase{2, "AppTracking denied", true},
                                           StatusCase{3, "AppTracking restricted", true}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                           return "Status" + std::to_string(info.param.status);
                         });

TEST_F(AppTrackingTest, OtherValuesChangeNothing) {
  TG_AppTracking& tracking = MakeTracking();
  // -1 and 4 lie just outside the handled range of 0 to 3.
  for (std::int32_t status : {-1, 4, 99}) tracking.AuthorizationTrackingReceived(status);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(prefs().HasKey("app_tracking"));
  EXPECT_TRUE(completed.empty());
}

TEST_F(AppTrackingTest, AndroidBuildsNeverAskForTracking) {
  SharedUtils::Platform = Platforms::Google;
  TG_AppTracking& tracking = MakeTracking();
  tracking.Initialize();
  tracking.GetAuthorization(true);
  // Gives a late answer time to arrive, so the checks below do not pass just for being early.
  Simulate(2.0);
  EXPECT_TRUE(calls().CallsTo("tracking").empty());
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(prefs().HasKey("app_tracking"));
}

TEST_F(AppTrackingTest, AppleBuildsAskOnceAndReportTheAnswer) {
  SharedUtils::Platform = Platforms::Apple;
  SetScript({{"tracking", {{"answer", "denied"}, {"latency", 0.5}}}});
  TG_AppTracking& tracking = MakeTracking();
  tracking.Initialize();
  EXPECT_TRUE(completed.empty()) << "the answer comes later";
  Simulate(1.0);
  EXPECT_EQ(completed, std::vector<std::int32_t>{2});
  EXPECT_EQ(prefs().GetInt("app_tracking", -1), 2);

  tracking.GetAuthorization(false);  // reads the stored answer without asking
  // The stored answer is reported again, and within the call itself, as no time is simulated in
  // between.
  EXPECT_EQ(completed, (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(calls().CallsTo("tracking", "RequestAuthorization").size(), 1u);
}

TEST_F(AppTrackingTest, AnAppleUserWhoAuthorisesIsRecordedWithoutTheEvent) {
  SharedUtils::Platform = Platforms::Apple;
  SetScript({{"tracking", {{"answer", "authorized"}}}});
  MakeTracking().Initialize();
  Simulate(1.0);
  EXPECT_EQ(prefs().GetInt("app_tracking", -1), 1);
  EXPECT_EQ(Count("Tollgate: AppTracking already initialized"), 1);
  EXPECT_TRUE(completed.empty());
}

TEST_F(AppTrackingTest, AnAnswerForADestroyedComponentGoesNowhere) {
  SharedUtils::Platform = Platforms::Apple;
  TG_AppTracking& tracking = MakeTracking();
  // The request is made first, so its answer is due when the object is already gone. Neither the
  // event nor the preference may be touched then.
  tracking.GetAuthorization(true);
  engine().Destroy(tracking.gameObject());
  Simulate(1.0);
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(prefs().HasKey("app_tracking"));
}

}  // namespace
}  // namespace MediationTesting
