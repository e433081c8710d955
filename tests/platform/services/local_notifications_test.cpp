/*
 * Runs the local notification service against a scripted user and checks its answers, what it
 * stores and what it records. The fixture's helpers start an asynchronous call and then simulate a
 * second so that the answer can arrive. SetScript has to come before the call it steers.
 * StartEngine plays the next launch of the app: the permission and the scheduled list outlive it,
 * while the record of calls starts afresh. Two tables drive the permission and scheduling cases,
 * and single tests cover the rest.
 */
#include "platform/services/local_notifications.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

using Status = NotificationAuthorizationStatus;

class LocalNotificationsTest : public SimulatedServicesTest {
 protected:
  // Looked up at each call, so a test that has called StartEngine goes on with the service of the
  // engine now running.
  LocalNotifications& service() { return engine().System<LocalNotifications>(); }

  // Returns no value when the answer has not come within the simulated second. The callback writes
  // to a local by reference, so a script used with this helper must keep its latency below that
  // second.
  std::optional<NotificationPermissionAnswer> Request() {
    std::optional<NotificationPermissionAnswer> answer;
    service().RequestAuthorization(
        39, true, [&answer](NotificationPermissionAnswer a) { answer = std::move(a); });
    EXPECT_FALSE(answer.has_value()) << "the answer comes later, on the main thread";
    Simulate(1.0);
    return answer;
  }
  // Works as Request does, with the same limit on latency. A refusal is still an answer: the
  // optional is filled and the error text is inside it.
  std::optional<NotificationScheduleAnswer> Schedule(LocalNotification notification) {
    std::optional<NotificationScheduleAnswer> answer;
    service().Schedule(std::move(notification),
                       [&answer](NotificationScheduleAnswer a) { answer = std::move(a); });
    EXPECT_FALSE(answer.has_value()) << "the answer comes later, on the main thread";
    Simulate(1.0);
    return answer;
  }
  // Each use adds one GetSettings entry to the record of calls, which the permission test counts.
  std::optional<Status> Settings() {
    std::optional<Status> status;
    service().GetSettings([&status](Status s) { status = s; });
    Simulate(1.0);
    return status;
  }
};

// One row of the permission table: the script to run, the answer expected at once, and the status
// a restarted engine should report.
struct PermissionCase {
  const char* name;
  nlohmann::json script;
  Status status;
  std::string error;
  // Kept apart from status so that a row can tell the answer given from the answer stored.
  Status storedAfter;
};

class NotificationPermissionTest : public LocalNotificationsTest,
                                   public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(NotificationPermissionTest, TheScriptedUserAnswersAndTheAnswerIsKept) {
  const PermissionCase& c = GetParam();
  SetScript({{"notifications", c.script}});
  // Before the first request the status is NotDetermined whatever the script says, because the
  // scripted answer applies to a request and not to reading the settings.
  EXPECT_EQ(Settings(), Status::NotDetermined);
  const std::optional<NotificationPermissionAnswer> answer = Request();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, c.status);
  EXPECT_EQ(answer->error, c.error);
  // The restart makes the next reading depend on what was stored and not on the memory of the
  // service that answered.
  StartEngine();
  EXPECT_EQ(Settings(), c.storedAfter);
  // Settings ran twice in this test, but the first call went into the record of the earlier
  // engine, so one entry is left.
  const std::vector<ServiceCall> asked = calls().CallsTo("notifications", "GetSettings");
  EXPECT_EQ(asked.size(), 1u) << "a restart starts a new record";
}

// A failed request reports its error and leaves the status NotDetermined. An answer word the
// script reader does not know counts as authorized, as if none had been given.
INSTANTIATE_TEST_SUITE_P(
    Answers, NotificationPermissionTest,
    ::testing::Values(
        PermissionCase{
            "granted", {{"answer", "authorized"}}, Status::Authorized, "", Status::Authorized},
        PermissionCase{"denied", {{"answer", "denied"}}, Status::Denied, "", Status::Denied},
        PermissionCase{"provisional",
                       {{"answer", "provisional"}},
                       Status::Provisional,
                       "",
                       Status::Provisional},
        PermissionCase{"unanswered",
                       {{"answer", "notDetermined"}},
                       Status::NotDetermined,
                       "",
                       Status::NotDetermined},
        PermissionCase{"request fails",
                       {{"failRequest", "Notifications are not allowed."}},
                       Status::NotDetermined,
                       "Notifications are not allowed.",
                       Status::NotDetermined},
        PermissionCase{"unknown answer falls back to granted",
                       {{"answer", "maybe"}},
                       Status::Authorized,
                       "",
                       Status::Authorized}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
      // the spaced names of the rows go through ParamName.
      return ParamName(info.param.name);
    });

TEST_F(LocalNotificationsTest, OnceAnsweredTheUserIsNotAskedAgainAndTheCallIsRecorded) {
  SetScript({{"notifications", {{"answer", "denied"}}}});
  EXPECT_EQ(Request()->status, Status::Denied);
  // The script would now grant the permission, yet the stored denial has to win.
  SetScript({{"notifications", {{"answer", "authorized"}}}});
  EXPECT_EQ(Request()->status, Status::Denied);
  const std::vector<ServiceCall> requests =
      calls().CallsTo("notifications", "RequestAuthorization");
  // The second request is recorded too, although it was settled from the stored answer.
  ASSERT_EQ(requests.size(), 2u);
  // Arguments are recorded as text: the number 39 becomes "39" and true becomes "1".
  EXPECT_EQ(requests[0].Arg("options"), "39");
  EXPECT_EQ(requests[0].Arg("prePermission"), "1");
}

// In order: identifier, title, body, interval in seconds and whether it repeats. 86400 seconds are
// one day.
const LocalNotification kReminder{"notification-default", "Thief", "Come back!", 86400.0, true};

// One row of the scheduling table. The notifications are scheduled in order, only the last answer
// is judged, and scheduledAfter is the list expected both before and after a restart.
struct ScheduleCase {
  const char* name;
  nlohmann::json script;
  std::vector<LocalNotification> schedule;
  bool lastSucceeds;
  std::string lastError;
  std::vector<LocalNotification> scheduledAfter;
};

class NotificationScheduleTest : public LocalNotificationsTest,
                                 public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(NotificationScheduleTest, ScheduledNotificationsAreListedAndOutliveTheApp) {
  const ScheduleCase& c = GetParam();
  SetScript({{"notifications", c.script}});
  std::optional<NotificationScheduleAnswer> last;
  for (const LocalNotification& each : c.schedule) last = Schedule(each);
  // Stops a row with nothing to schedule, which would leave no last answer to read.
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->success, c.lastSucceeds);
  EXPECT_EQ(last->error, c.lastError);
  EXPECT_EQ(service().Scheduled(), c.scheduledAfter);
  const std::vector<ServiceCall> recorded = calls().CallsTo("notifications", "Schedule");
  // Refused notifications are recorded as well, so the count matches the calls made and not the
  // list kept.
  ASSERT_EQ(recorded.size(), c.schedule.size());
  EXPECT_EQ(recorded.back().Arg("identifier"), c.schedule.back().identifier);
  EXPECT_EQ(recorded.back().Arg("title"), c.schedule.back().title);
  EXPECT_EQ(recorded.back().Arg("body"), c.schedule.back().body);
  EXPECT_EQ(recorded.back().Arg("repeats"), c.schedule.back().repeats ? "1" : "0");
  StartEngine();
  EXPECT_EQ(service().Scheduled(), c.scheduledAfter);
}

// An interval of 0 is refused even without repeating, and a repeating one of 59 s is refused while
// a single one of 10 s is accepted. Reusing an identifier leaves one entry, the newer.
INSTANTIATE_TEST_SUITE_P(
    Schedules, NotificationScheduleTest,
    ::testing::Values(ScheduleCase{"one reminder", {}, {kReminder}, true, "", {kReminder}},
                      ScheduleCase{
                          "same identifier replaces",
                          {},
                          {kReminder, {"notification-default", "Daily", "Reward", 3600.0, true}},
                          true,
                          "",
                          {{"notification-default", "Daily", "Reward", 3600.0, true}}},
                      ScheduleCase{"two identifiers are both kept",
                                   {},
                                   {kReminder, {"other", "T", "B", 10.0, false}},
                                   true,
                                   "",
                                   {kReminder, {"other", "T", "B", 10.0, false}}},
                      ScheduleCase{"scripted failure",
                                   {{"failSchedule", "No space."}},
                                   {kReminder},
                                   false,
                                   "No space.",
                                   {}},
                      ScheduleCase{"repeating under a minute refused",
                                   {},
                                   {{"notification-default", "T", "B", 59.0, true}},
                                   false,
                                   "Invalid trigger or identifier.",
                                   {}},
                      ScheduleCase{"no interval refused",
                                   {},
                                   {{"notification-default", "T", "B", 0.0, false}},
                                   false,
                                   "Invalid trigger or identifier.",
                                   {}},
                      ScheduleCase{"no identifier refused",
                                   {},
                                   {{"", "T", "B", 600.0, true}},
                                   false,
                                   "Invalid trigger or identifier.",
                                   {}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return ParamName(info.param.name); });

TEST_F(LocalNotificationsTest, CancelAllRemovesWhatEarlierRunsScheduled) {
  Schedule(kReminder);
  Schedule({"other", "T", "B", 10.0, false});
  // Restarting before the cancel means the two notifications can only be known from storage.
  StartEngine();
  service().CancelAllNotifications();
  EXPECT_TRUE(service().Scheduled().empty());
  // Counted before the next restart, which would empty the record.
  EXPECT_EQ(calls().CallsTo("notifications", "CancelAllNotifications").size(), 1u);
  // A list cleared only in memory would come back here.
  StartEngine();
  EXPECT_TRUE(service().Scheduled().empty());
}

TEST_F(LocalNotificationsTest, ScheduledLinesNameEachNotification) {
  Schedule(kReminder);
  // The half second shows that a fraction is printed as 10.5 while 86400 has no decimals, and that
  // the repeating suffix is left out for a single notification.
  Schedule({"other", "T", "B", 10.5, false});
  EXPECT_EQ(service().ScheduledLines(),
            (std::vector<std::string>{
                "Scheduled notification \"notification-default\": \"Thief\": \"Come back!\" in "
                "86400 s, repeating",
                "Scheduled notification \"other\": \"T\": \"B\" in 10.5 s"}));
}

TEST_F(LocalNotificationsTest, ADamagedStoredListIsReportedAndReadAsEmpty) {
  // Written straight into the preferences, past the service, since scheduling would store a
  // readable list.
  prefs().SetString(LocalNotifications::kScheduledKey, "{not json");
  EXPECT_TRUE(service().Scheduled().empty());
  EXPECT_EQ(Count("The scheduled local notifications could not be read; none are kept."), 1);
  // The unreadable text must not block later use: the new notification is stored and is then the
  // only one listed.
  EXPECT_EQ(Schedule(kReminder)->success, true);
  EXPECT_EQ(service().Scheduled(), std::vector<LocalNotification>{kReminder});
}

TEST_F(LocalNotificationsTest, AnswersWaitForTheScriptedLatencyOfRealTime) {
  SetScript({{"notifications", {{"latency", 0.5}}}});
  std::optional<Status> status;
  // Called directly because the Settings helper simulates a whole second and would run past the
  // latency under test.
  service().GetSettings([&status](Status s) { status = s; });
  Simulate(0.4);
  EXPECT_FALSE(status.has_value());
  // 0.4 s is short of the 0.5 s latency, and the further 0.2 s brings the total to 0.6 s, past it.
  Simulate(0.2);
  EXPECT_EQ(status, Status::NotDetermined);
}

}  // namespace
}  // namespace Platform::Testing
