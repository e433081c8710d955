/*
 * Runs the notification manager against the engine's local notification service on simulated time
 * and checks what it asks of that service. A test first stores an authorization status and scripts
 * the service's answers, then makes the manager and lets time pass so that its start sequence can
 * run. The results are read from three places: the service's call log for the order of calls, the
 * log lines for the reported outcomes, and the list of scheduled notifications for what is left
 * pending.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "framework/notifications/brisk_notification_manager.h"
#include "platform/core/game_object.h"
#include "platform/services/local_notifications.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_NotificationManager;
using Platform::LocalNotification;
using Status = Platform::NotificationAuthorizationStatus;

constexpr const char* kFinished = "[Info] Briskwork: Request for access finished.";
constexpr const char* kScheduled =
    "[Info] Briskwork: Request to schedule notification finished successfully.";

class NotificationManagerTest : public FrameworkTest {
 protected:
  // The project name is expected back as the title of the reminder.
  NotificationManagerTest() { settings().ProjectName = "Thief Simulator"; }

  Platform::LocalNotifications& service() {
    return engine().System<Platform::LocalNotifications>();
  }
  std::vector<Platform::ServiceCall> CallsTo(std::string_view name) {
    return engine().System<Platform::ServiceCallLog>().CallsTo("notifications", name);
  }
  // Names of the logged notification calls in the order they were made. The empty name passed to
  // CallsTo stands for no filter, so seeded calls made by the test itself show up here too.
  std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const Platform::ServiceCall& call : CallsTo({})) names.push_back(call.name);
    return names;
  }
  // Sets how the service will behave, for example which answer a permission request gets. It has
  // to run before the simulated time in which the manager makes its calls.
  void SetScript(nlohmann::json section) {
    engine().System<Platform::ServiceProfile>().Set({{"notifications", std::move(section)}});
  }
  // The fields are filled after AddComponent returns, so the manager may use them only from a
  // later simulated step on. TimeValue counts hours: 6.0 becomes an interval of 6 * 3600 = 21600
  // seconds.
  Brisk_NotificationManager& MakeManager(std::string_view name = "NotificationManager") {
    auto& manager =
        engine().CreateObject(std::string(name)).AddComponent<Brisk_NotificationManager>();
    manager.TimeValue = 6.0;
    manager.Messages = {"Your crew is waiting.", "A new house is ready.", "Come back, thief!"};
    return manager;
  }
};

// One start of the app: the status left by an earlier run, the answer the user would give, and
// what must follow from the two.
struct StartCase {
  // Words separated by spaces; the generator below turns them into the test's name.
  const char* name;
  Status storedBefore;
  // Matters only if permission is requested. The cases with a settled status script the opposite
  // answer, so an unwanted request would give itself away.
  const char* answer;
  // The complete call sequence, compared in order, so an extra or missing call fails as well.
  std::vector<std::string> calls;
  // Empty when no request is made, because the status is logged only as the outcome of a request.
  std::vector<std::string> statusLines;
};

class NotificationStartTest : public NotificationManagerTest,
                              public ::testing::WithParamInterface<StartCase> {};

TEST_P(NotificationStartTest, EveryStartCancelsAsksOnceAndSchedulesTheReminder) {
  const StartCase& c = GetParam();
  // The status must be in the preferences before the manager starts, as it decides between asking
  // and going straight to scheduling.
  engine().preferences().SetInt(Platform::LocalNotifications::kStatusKey,
                                static_cast<int>(c.storedBefore));
  SetScript({{"answer", c.answer}});
  MakeManager();
  Simulate(2.0);
  EXPECT_EQ(CallNames(), c.calls);
  std::vector<std::string> statusLines;
  for (const std::string& line : Lines()) {
    // Matches on the common prefix, so a line with a wrong status is collected too and shows up in
    // the comparison.
    if (line.find("Notification access status: ") != std::string::npos) statusLines.push_back(line);
  }
  EXPECT_EQ(statusLines, c.statusLines);
  EXPECT_EQ(Count(kFinished), c.statusLines.empty() ? 0 : 1);
  const int schedules = static_cast<int>(CallsTo("Schedule").size());
  // Each Schedule call has to report its own success, so a granted first start logs the line
  // twice.
  EXPECT_EQ(Count(kScheduled), schedules) << ::testing::PrintToString(Lines());
  for (const Platform::ServiceCall& call : CallsTo("RequestAuthorization")) {
    EXPECT_EQ(call.Arg("options"), "39");
    EXPECT_EQ(call.Arg("prePermission"), "1");
  }
  const std::vector<LocalNotification> scheduled = service().Scheduled();
  // Even after two Schedule calls one notification is pending, because both use the same
  // identifier and the later replaces the earlier. It is scheduled after a denial as well.
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].identifier, "notification-default");
  EXPECT_EQ(scheduled[0].title, "Thief Simulator");
  EXPECT_DOUBLE_EQ(scheduled[0].intervalSeconds, 6.0 * 3600.0);
  EXPECT_TRUE(scheduled[0].repeats);
  const std::vector<std::string>& messages = Brisk_NotificationManager::Instance->Messages;
  // The body is one of the configured messages; which one is left open, so the test doesn't depend
  // on the choice.
  EXPECT_NE(std::find(messages.begin(), messages.end(), scheduled[0].body), messages.end());
}

// Only a full grant leads to the second Schedule. The first one doesn't depend on the answer,
// which is why denied, provisional and unanswered starts share the shorter list.
const std::vector<std::string> kAskedThenTwice{"CancelAllNotifications", "GetSettings",
                                               "RequestAuthorization", "Schedule", "Schedule"};
const std::vector<std::string> kAskedThenOnce{"CancelAllNotifications", "GetSettings",
                                              "RequestAuthorization", "Schedule"};
const std::vector<std::string> kNotAsked{"CancelAllNotifications", "GetSettings", "Schedule"};

INSTANTIATE_TEST_SUITE_P(
    Starts, NotificationStartTest,
    ::testing::Values(StartCase{"first start granted",
                                Status::NotDetermined,
                                "authorized",
                                kAskedThenTwice,
                                {"[Info] Briskwork: Notification access status: Authorized"}},
                      StartCase{"first start denied",
                                Status::NotDetermined,
                                "denied",
                                kAskedThenOnce,
                                {"[Info] Briskwork: Notification access status: Denied"}},
                      StartCase{"first start provisional",
                                Status::NotDetermined,
                                "provisional",
                                kAskedThenOnce,
                                {"[Info] Briskwork: Notification access status: Provisional"}},
                      StartCase{"first start unanswered",
                                Status::NotDetermined,
                                "notDetermined",
                                kAskedThenOnce,
                                {"[Info] Briskwork: Notification access status: NotDetermined"}},
                      StartCase{"granted before", Status::Authorized, "denied", kNotAsked, {}},
                      StartCase{"denied before", Status::Denied, "authorized", kNotAsked, {}}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, and they must
      // be unique within the suite. Spaces are dropped and the next letter is raised: "first start
      // granted" becomes "FirstStartGranted".
      std::string name;
      bool upper = true;
      for (const char* p = info.param.name; *p; ++p) {
        if (*p == ' ') {
          upper = true;
          continue;
        }
        name.push_back(upper ? static_cast<char>(std::toupper(*p)) : *p);
        upper = false;
      }
      return name;
    });

TEST_F(NotificationManagerTest, AStartCancelsWhatEarlierRunsLeftTheDailyRewardOneIncluded) {
  engine().preferences().SetInt(Platform::LocalNotifications::kStatusKey,
                                static_cast<int>(Status::Authorized));
  // Carries the identifier the reminder uses, so its removal shows that the cancelling makes no
  // exception for a daily reward.
  service().Schedule({"notification-default", "Daily reward", "Claim it", 86400.0, true}, {});
  service().Schedule({"left-over", "Old", "Old", 600.0, false}, {});
  // Set after the two notifications above are in place, so the failure hits the manager's own
  // Schedule. With no new reminder to fill the list, an empty list can only come from the
  // cancelling.
  SetScript({{"failSchedule", "Scheduling is off."}});
  MakeManager();
  Simulate(1.0);
  // Entries 0 and 1 are the test's own Schedule calls, which makes index 2 the first call of the
  // manager.
  EXPECT_EQ(CallNames().at(2), "CancelAllNotifications");
  EXPECT_TRUE(service().Scheduled().empty());
  EXPECT_EQ(Count("[Info] Briskwork: Request to schedule notification failed with error. Error: "
                  "Scheduling is off."),
            1)
      << ::testing::PrintToString(Lines());
}

TEST_F(NotificationManagerTest, TheDailyRewardNotificationReplacesTheReminder) {
  engine().preferences().SetInt(Platform::LocalNotifications::kStatusKey,
                                static_cast<int>(Status::Authorized));
  MakeManager();
  Simulate(1.0);
  // This interval is in seconds, unlike TimeValue. The notification takes over the reminder's
  // identifier, so the comparison below finds it alone, and still repeating.
  Brisk_NotificationManager::Instance->CreateAndScheduleDRSNotification(86400, "Daily reward ready",
                                                                        "Your reward is waiting.");
  Simulate(1.0);
  EXPECT_EQ(service().Scheduled(),
            (std::vector<LocalNotification>{{"notification-default", "Daily reward ready",
                                             "Your reward is waiting.", 86400.0, true}}));
  // One success for the reminder at the start and one for the daily reward.
  EXPECT_EQ(Count(kScheduled), 2);
}

// Both managers exist before any time passes. The single CancelAllNotifications shows that the
// copy goes away without running the start sequence, which would otherwise wipe the reminder of
// the first.
TEST_F(NotificationManagerTest, ALaterCopyDestroysItselfAndTheFirstStaysInCharge) {
  Brisk_NotificationManager& first = MakeManager();
  MakeManager("Copy");
  Simulate(1.0);
  EXPECT_EQ(Brisk_NotificationManager::Instance.Get(), &first);
  EXPECT_EQ(engine().Find("Copy"), nullptr);
  EXPECT_EQ(CallsTo("CancelAllNotifications").size(), 1u);
  // Living in the persistent scene keeps the manager through scene changes.
  EXPECT_EQ(first.gameObject().scene(), &engine().PersistentScene());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
