// The daily rewards of a returning player, in the game booted as the program boots, with the
// time from the reference project server's two time routes: the day is paid from 24 hours
// after the last claim, the streak starts over from 48 hours, and neither a time service in
// another zone, nor a clock that was moved back, nor a time that cannot be read pays a day
// it should not.

#include <httplib.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "framework/daily_rewards/daily_reward_system.h"
#include "framework/daily_rewards/date_time_text.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/ui/rect_transform.h"
#include "shared/shared_constants.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::DailyRewardSystem;
using MirelGames::Briskwork::Controllers::FormatDateTime;
using MirelGames::Briskwork::Controllers::ParseDateTime;
using MirelGames::Briskwork::Controllers::SaveData;
using MirelGames::Shared::SharedConstants;

// What the two time routes answer.
enum class Times {
  Reference,          // the main route of the reference server, in UTC
  AmsterdamFallback,  // the main route answers garbage; the fall-back's Amsterdam wall clock
  Unreadable,         // both answer something that is not a date and time
};

// A server whose time routes answer 200 with texts that are not times.
class GarbageTimeServer {
 public:
  GarbageTimeServer() {
    server_.Get("/utilities/getServerTime.php", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("tomorrow-ish", "text/plain");
    });
    server_.Get("/api/Time/current/zone", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"dateTime": "2026-13-45T99:00:00", "utcOffset": "+01:00"})",
                    "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~GarbageTimeServer() { server_.stop(); }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::jthread thread_;
};

struct RewardCase {
  const char* name;
  double hoursSinceClaim;  // by the servers' clock; negative: the claim lies ahead
  Times times;
  bool offered;       // the reward panel opens on the main menu
  int dayOffered;     // RewardDay after the check
  int coinsPaid = 0;  // for a claim of the offered day
};

void PrintTo(const RewardCase& c, std::ostream* out) {
  *out << c.name;
}

// A player who took day 3's reward (RewardDay is 4) `hoursSinceClaim` hours ago.
const RewardCase kCases[] = {
    {"After23Hours", 23.0, Times::Reference, false, 4},
    {"After24Hours", 24.0, Times::Reference, true, 4, 300},
    {"After47Hours", 47.0, Times::Reference, true, 4, 300},
    {"After48HoursTheStreakStartsOver", 48.0, Times::Reference, true, 1, 100},
    // Amsterdam's wall clock is an hour or two ahead of UTC: read as UTC it would pay early or
    // break the streak.
    {"InAnotherZoneNotYet", 23.5, Times::AmsterdamFallback, false, 4},
    {"InAnotherZoneTheStreakHolds", 47.2, Times::AmsterdamFallback, true, 4, 300},
    {"TheClockWasMovedBack", -30.0, Times::Reference, false, 4},
    {"AnUnreadableTimeIsAFailedCheck", 30.0, Times::Unreadable, false, 4},
};

// After the seventh day the list starts over at day 1; the claim time stays.
const RewardCase kLastDay = {"TheLastDayStartsTheListOver", 30.0, Times::Reference, true, 7, 1000};

class DailyRewardTableTest : public GameFixture, public ::testing::WithParamInterface<RewardCase> {
 protected:
  ~DailyRewardTableTest() override { SharedConstants::API_URL = savedApiUrl_; }

  bool Active(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }

  const std::string savedApiUrl_ = SharedConstants::API_URL;
};

TEST_P(DailyRewardTableTest, PaysTheDayOnlyWhenItIsDue) {
  const RewardCase& c = GetParam();
  // A first session, then the save of a player who has claimed three days.
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string claimed = FormatDateTime(
      now - std::chrono::seconds{static_cast<long long>(c.hoursSinceClaim * 3600.0)});
  const int claimedDays = c.dayOffered == 7 ? 6 : 3;
  SaveData::Instance->RewardDay = claimedDays + 1;
  SaveData::Instance->DailyRewardClaimTime = claimed;
  SaveData::Instance->Coins = 1000;
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());

  // The next session asks the time services.
  Restart();
  GarbageTimeServer garbage;
  std::string projectServer;
  switch (c.times) {
    case Times::Reference:
      break;
    case Times::AmsterdamFallback:
      projectServer = garbage.baseUrl();
      SharedConstants::API_URL = server_.baseUrl();
      break;
    case Times::Unreadable:
      projectServer = garbage.baseUrl();
      SharedConstants::API_URL = garbage.baseUrl();
      break;
  }
  Boot("SplashScreen", projectServer);
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  Simulate(1.0);

  const auto rewards = DailyRewardSystem::Instance();
  ASSERT_TRUE(rewards);
  EXPECT_EQ(Active("RewardPanel"), c.offered);
  EXPECT_EQ(rewards->IsRewardReady(), c.offered);
  EXPECT_EQ(SaveData::Instance->RewardDay, c.dayOffered);
  EXPECT_EQ(Active("CheckInternetPanel"), c.times == Times::Unreadable);
  EXPECT_FALSE(Active("WaitPanel"));
  if (!c.offered) {
    EXPECT_EQ(SaveData::Instance->DailyRewardClaimTime, claimed) << "the last claim is kept";
    EXPECT_FALSE(Tap("ClaimRewardButton", 1.0)) << "a reward that is not due can be claimed";
    EXPECT_EQ(SaveData::Instance->Coins, 1000);
    return;
  }
  // The seven days side by side, in order, today's marked.
  Platform::GameObject* content = engine().Find("Content");
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->transform().childCount(), 7);
  float right = -1e9f;
  for (int i = 0; i < 7; ++i) {
    const Platform::GameObject& entry = content->transform().GetChild(i)->gameObject();
    const Platform::Rect area = entry.GetComponent<Platform::RectTransform>()->GetWorldRect();
    EXPECT_GT(area.min.x, right) << "day " << i + 1 << " overlaps the day before";
    right = area.max.x;
  }
  const std::size_t scheduled =
      engine().System<Platform::ServiceCallLog>().CallsTo("notifications", "Schedule").size();
  ASSERT_TRUE(Tap("ClaimRewardButton"));
  EXPECT_EQ(SaveData::Instance->Coins, 1000 + c.coinsPaid);
  EXPECT_EQ(SaveData::Instance->RewardDay, c.dayOffered % 7 + 1);
  // The reminder of the next reward, a day from now.
  const auto schedules =
      engine().System<Platform::ServiceCallLog>().CallsTo("notifications", "Schedule");
  ASSERT_EQ(schedules.size(), scheduled + 1);
  EXPECT_EQ(schedules.back().Arg("interval"), "86400");
  EXPECT_EQ(schedules.back().Arg("identifier"), "notification-default");
  // The new claim is the time the service gave, a UTC instant, so the next run measures the 24
  // hours from now whatever zone it answers in.
  const auto stored = ParseDateTime(SaveData::Instance->DailyRewardClaimTime);
  ASSERT_TRUE(stored.has_value()) << SaveData::Instance->DailyRewardClaimTime;
  EXPECT_LE(std::chrono::abs(*stored - now), std::chrono::minutes{1});
  EXPECT_EQ(rewards->NextRewardInterval(true), 24 * 3600);
  // Claimed once: the same day does not pay twice.
  EXPECT_FALSE(Tap("ClaimRewardButton", 1.0));
  EXPECT_EQ(SaveData::Instance->Coins, 1000 + c.coinsPaid);
}

INSTANTIATE_TEST_SUITE_P(LastDay, DailyRewardTableTest, ::testing::Values(kLastDay),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ReturningPlayer, DailyRewardTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rules on the device clock (the rewards' "use local time" option), which the player
// can move and whose zone changes when the player travels: the services script moves it
// between two sessions.
struct ClockCase {
  const char* name;
  double shiftHours;             // the device clock moved on (negative: back) since the claim
  double zoneBefore, zoneAfter;  // UTC offsets in hours, at the claim and now
  bool offered;
  int dayOffered;
};

void PrintTo(const ClockCase& c, std::ostream* out) {
  *out << c.name;
}

const ClockCase kClockCases[] = {
    {"After23Hours", 23.0, 1.0, 1.0, false, 2},
    {"After24Hours", 24.0, 1.0, 1.0, true, 2},
    {"After47Hours", 47.0, 1.0, 1.0, true, 2},
    {"After48HoursTheStreakStartsOver", 48.0, 1.0, 1.0, true, 1},
    // Flown from California to Tokyo: the wall clock jumped 17 hours, the instant did not.
    {"AZoneChangeDoesNotPayEarly", 23.0, -8.0, 9.0, false, 2},
    {"AZoneChangeKeepsTheStreak", 40.0, -8.0, 9.0, true, 2},
    // A day of daylight saving ends: the wall clock goes back an hour.
    {"ADaylightChangeDoesNotPayEarly", 23.5, 2.0, 1.0, false, 2},
    {"TheClockMovedBackDoesNotPayAgain", -5.0, 1.0, 1.0, false, 2},
};

class DeviceClockRewardTest : public GameFixture, public ::testing::WithParamInterface<ClockCase> {
 protected:
  void UseTheDeviceClock(double shiftHours, double zone) {
    engine().System<Platform::ServiceProfile>().Set(
        {{"clock", {{"deviceShiftHours", shiftHours}, {"utcOffsetHours", zone}}}});
  }
  // Boots to the main menu, then lets the rewards take the device's time.
  DailyRewardSystem& BootOnTheDeviceClock() {
    Boot();
    EXPECT_TRUE(WaitForScene("MainMenu", 30.0));
    const auto rewards = DailyRewardSystem::Instance();
    EXPECT_TRUE(rewards);
    rewards->useLocalTime = true;
    rewards->Initialize();
    return *rewards;
  }
  bool Active(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }
};

TEST_P(DeviceClockRewardTest, PaysTheDayOnlyWhenItIsDue) {
  const ClockCase& c = GetParam();
  UseTheDeviceClock(0.0, c.zoneBefore);
  BootOnTheDeviceClock();
  ASSERT_TRUE(Tap("DailyRewardButton"));
  ASSERT_TRUE(Tap("ClaimRewardButton"));
  ASSERT_EQ(SaveData::Instance->RewardDay, 2);
  const std::string claimed = SaveData::Instance->DailyRewardClaimTime;
  const int coins = SaveData::Instance->Coins;

  Restart();
  UseTheDeviceClock(c.shiftHours, c.zoneAfter);
  DailyRewardSystem& rewards = BootOnTheDeviceClock();
  EXPECT_FALSE(Active("WaitPanel")) << "the device clock needs no wait";
  EXPECT_EQ(rewards.IsRewardReady(), c.offered);
  EXPECT_EQ(SaveData::Instance->RewardDay, c.dayOffered);
  ASSERT_TRUE(Tap("DailyRewardButton"));
  EXPECT_TRUE(Active("RewardPanel"));
  EXPECT_EQ(Tap("ClaimRewardButton", 1.0), c.offered);
  EXPECT_EQ(SaveData::Instance->Coins, coins + (c.offered ? (c.dayOffered == 1 ? 100 : 150) : 0));
  if (!c.offered) {
    EXPECT_EQ(SaveData::Instance->DailyRewardClaimTime, claimed) << "the last claim is kept";
    EXPECT_TRUE(Active("TimerText")) << "no countdown to the next reward";
    ASSERT_TRUE(Tap("CloseRewardsButton")) << "a panel with nothing to claim can't be closed";
    EXPECT_FALSE(Active("RewardPanel"));
  }
}

INSTANTIATE_TEST_SUITE_P(ReturningPlayer, DeviceClockRewardTest, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Thief::Testing
