/*
 * Checks the conversion between date text and UTC instants in both directions. A table feeds the
 * parser the accepted forms along with near misses, each paired with the expected instant or with
 * nothing for a rejection. A second test formats instants and parses them again, then pins the
 * exact text written. Expected instants are built with std::chrono calendar types, independently
 * of the code under test.
 */
#include "framework/daily_rewards/date_time_text.h"

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace MirelGames::Briskwork::Testing {
namespace {

using namespace std::chrono;
using Controllers::FormatDateTime;
using Controllers::ParseDateTime;
using Controllers::UtcInstant;

UtcInstant At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

struct ParseCase {
  const char* text;
  std::optional<UtcInstant> instant;
};

// An offset is subtracted from the clock time: 13:00 at +01:00 is 12:00 UTC, 06:30 at -0530 is
// also 12:00, and 01:00 on the 26th at +13 falls back to noon on the 25th. Fractions of a second
// are dropped.
TEST(DateTimeTextTest, ReadsTheServicesAndSaveFilesFormsAsUtcInstants) {
  const UtcInstant noon = At(2026, 12, 25, 12, 0, 0);
  const ParseCase cases[] = {
      // The main time service, the fall-back one and what this game writes.
      {"2026-12-25 12:00:00", noon},
      {"2026-12-25 12:00:00\n", noon},
      {"2026-12-25T12:00:00.1234567", noon},
      {"2026-12-25T12:00:00Z", noon},
      // An offset is a place on the clock face, not another instant.
      {"2026-12-25T13:00:00+01:00", noon},
      {"2026-12-25T06:30:00-0530", noon},
      {"2026-12-26T01:00:00+13", noon},
      // The general form of older save files, 12- and 24-hour.
      {"12/25/2026 12:00:00 PM", noon},
      {"12/25/2026 12:30:05 AM", At(2026, 12, 25, 0, 30, 5)},
      {"1/2/2027 23:59:59", At(2027, 1, 2, 23, 59, 59)},
      {"0001-01-01 00:00:00", Controllers::kMinimumDate},
      // Anything else is not a time.
      {"", std::nullopt},
      {"tomorrow-ish", std::nullopt},
      {"2026-13-01 00:00:00", std::nullopt},
      {"2026-02-29 00:00:00", std::nullopt},
      {"2026-12-25 24:00:00", std::nullopt},
      {"2026-12-25 12:60:00", std::nullopt},
      {"2026-12-25", std::nullopt},
      {"2026-12-25T12:00:00+1:00", std::nullopt},
      {"2026-12-25T12:00:00+15:00", std::nullopt},
      {"2026-12-25T12:00:00 01:00", std::nullopt},
      {"2026-12-25T12:00:00Zjunk", std::nullopt},
      {"2026-12-25T12:00:00.", std::nullopt},
      {"12/25/2026 13:00:00 PM", std::nullopt},
      {"12/25/2026 12:00:00 XM", std::nullopt},
      {"0000-01-01 00:00:00", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseDateTime(c.text), c.instant) << "'" << c.text << "'";
  }
}

TEST(DateTimeTextTest, WritesUtcThatReadsBackToTheSameInstant) {
  // The March and October times fall on the days Europe changes its clocks, where a detour through
  // local time could shift the hour. The others cover a leap day and the lowest date.
  for (const UtcInstant instant : {At(2026, 3, 29, 1, 30, 0), At(2026, 10, 25, 2, 30, 59),
                                   At(2028, 2, 29, 23, 59, 59), Controllers::kMinimumDate}) {
    const std::string text = FormatDateTime(instant);
    EXPECT_EQ(ParseDateTime(text), instant) << text;
  }
  EXPECT_EQ(FormatDateTime(At(2026, 6, 1, 9, 5, 7)), "2026-06-01T09:05:07Z");
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
