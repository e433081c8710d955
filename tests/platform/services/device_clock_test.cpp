/*
 * Checks the device clock against scripted start times, shifts and zone offsets, and checks the
 * UTC text parser that those scripts and the expected values rely on. The clock tests replace the
 * "clock" section while the engine runs and read the instant and the local text again, so they
 * also show what survives a script change: the time already elapsed. The parser tests need no
 * engine and compare a parsed time through FormatUtc, or expect no value at all.
 */
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/device_clock.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class DeviceClockTest : public SimulatedServicesTest {
 protected:
  DeviceClock& clock() { return engine().System<DeviceClock>(); }
  // value() throws on text that does not parse, so a mistyped expectation fails the test instead
  // of comparing against a wrong time.
  static UtcTime At(const char* text) { return DeviceClock::ParseUtc(text).value(); }
};

// A new script with the same start keeps the 90 s already run: 09:01:30 plus 25 hours is 10:01:30
// the next day, and minus 49 hours is 08:01:30 two days earlier. The readings after the run are
// floored to whole seconds, so a fraction of a second does not matter.
TEST_F(DeviceClockTest, RunsWithRealTimeFromTheScriptedStartAndShiftsBothWays) {
  SetScript({{"clock", {{"start", "2026-03-01T09:00:00Z"}, {"utcOffsetHours", 1}}}});
  EXPECT_EQ(clock().UtcNow(), At("2026-03-01T09:00:00Z"));
  SetClockStep(1.0);
  Simulate(90.0);
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(clock().UtcNow()), At("2026-03-01T09:01:30Z"));
  EXPECT_EQ(clock().LocalNowText(), "2026-03-01T10:01:30");

  SetScript({{"clock", {{"start", "2026-03-01T09:00:00Z"}, {"deviceShiftHours", 25}}}});
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(clock().UtcNow()), At("2026-03-02T10:01:30Z"));
  SetScript({{"clock", {{"start", "2026-03-01T09:00:00Z"}, {"deviceShiftHours", -49}}}});
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(clock().UtcNow()), At("2026-02-27T08:01:30Z"))
      << "a clock set back by the user";
}

// The same instant, 00:30 UTC, reads 02:30 at two hours and 01:30 at one, as when summer time
// ends. Code that measures durations by UtcNow must not see an hour vanish, so the instants are
// compared exactly.
TEST_F(DeviceClockTest, ATimeZoneChangeMovesTheWallClockButNotTheInstant) {
  SetScript({{"clock", {{"start", "2026-10-25T00:30:00Z"}, {"utcOffsetHours", 2}}}});
  const UtcTime before = clock().UtcNow();
  EXPECT_EQ(clock().LocalNowText(), "2026-10-25T02:30:00");
  SetScript({{"clock", {{"start", "2026-10-25T00:30:00Z"}, {"utcOffsetHours", 1}}}});
  EXPECT_EQ(clock().LocalNowText(), "2026-10-25T01:30:00");
  EXPECT_EQ(clock().UtcNow(), before);
  EXPECT_EQ(clock().UtcOffset(), minutes(60));
}

// The offset of 30 is a number but out of range, so it is refused like the two wrong texts. The
// instant is compared within 5 s because the machine clock moves on between the readings; the zone
// must match exactly.
TEST_F(DeviceClockTest, ABadScriptIsNamedAndTheMachineClockAndZoneStay) {
  const UtcTime machine = clock().UtcNow();
  const minutes machineZone = clock().UtcOffset();
  SetScript(
      {{"clock", {{"start", "yesterday"}, {"deviceShiftHours", "many"}, {"utcOffsetHours", 30}}}});
  EXPECT_LT(std::chrono::abs(clock().UtcNow() - machine), std::chrono::seconds(5));
  EXPECT_EQ(clock().UtcOffset(), machineZone);
  EXPECT_TRUE(AnyLineContains("\"clock.start\""));
  EXPECT_TRUE(AnyLineContains("\"clock.deviceShiftHours\""));
  EXPECT_TRUE(AnyLineContains("\"clock.utcOffsetHours\""));
}

// An empty utc means that the text must be refused.
struct ParseCase {
  const char* text;
  std::optional<const char*> utc;  // FormatUtc of the result
};

class ParseUtcTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseUtcTest, ReadsUtcAndOffsetTimesAndRefusesTheRest) {
  const std::optional<UtcTime> parsed = DeviceClock::ParseUtc(GetParam().text);
  if (!GetParam().utc) {
    EXPECT_FALSE(parsed.has_value()) << GetParam().text;
    return;
  }
  ASSERT_TRUE(parsed.has_value()) << GetParam().text;
  EXPECT_EQ(DeviceClock::FormatUtc(*parsed), *GetParam().utc);
}

// Offsets are subtracted to reach UTC: 01:30 at +02:00 is 23:30 the day before, and 23:30 at
// -01:00 is 00:30 in the next year. A missing suffix reads as UTC, but missing seconds, hour 24,
// trailing text and 29 February in a common year are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseUtcTest,
    ::testing::Values(ParseCase{"2026-03-01T09:00:00Z", "2026-03-01T09:00:00Z"},
                      ParseCase{"2026-03-01 09:00:00", "2026-03-01T09:00:00Z"},
                      ParseCase{"2026-03-01T09:00:00.250Z", "2026-03-01T09:00:00Z"},
                      ParseCase{"2026-03-01T01:30:00+02:00", "2026-02-28T23:30:00Z"},
                      ParseCase{"2026-12-31T23:30:00-01:00", "2027-01-01T00:30:00Z"},
                      ParseCase{"2024-02-29T12:00:00Z", "2024-02-29T12:00:00Z"},
                      ParseCase{"2026-02-29T12:00:00Z", std::nullopt},
                      ParseCase{"2026-03-01T24:00:00Z", std::nullopt},
                      ParseCase{"2026-03-01T09:00:00Zjunk", std::nullopt},
                      ParseCase{"2026-03-01T09:00", std::nullopt},
                      ParseCase{"not a time at all!!", std::nullopt}, ParseCase{"", std::nullopt}));

}  // namespace
}  // namespace Platform::Testing
