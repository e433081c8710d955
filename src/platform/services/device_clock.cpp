/*
 * Works out the simulated device time from a start instant, the engine's unscaled seconds and a
 * scripted shift. The constructor captures the machine's clock and zone once; later readings look
 * up the script section again and fall back to those captured values when a key is absent or
 * rejected. ParseUtc turns script text into an instant and FormatUtc turns an instant into text,
 * with the local reading made by adding UtcOffset before formatting.
 */
#include "platform/services/device_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/log/log.h"
#include "platform/services/script_section.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "clock";

using std::chrono::milliseconds;
using std::chrono::minutes;

// Reads `count` digits at `at`; false when any is not a digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  // The length test comes first, so a caller may pass a position past the end. After a non-digit,
  // value holds a partial number and means nothing.
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

milliseconds Hours(double hours) {
  return milliseconds(static_cast<long long>(std::llround(hours * 3'600'000.0)));
}

}  // namespace

DeviceClock::DeviceClock(Engine& engine)
    : engine_(engine),
      machineStart_(std::chrono::floor<milliseconds>(std::chrono::system_clock::now())) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff counts seconds east of UTC, so 19800 becomes 330 minutes. It is taken once, so a
  // daylight-saving change during the run does not move it.
  machineOffset_ = minutes(local.tm_gmtoff / 60);
}

UtcTime DeviceClock::UtcNow() const {
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  UtcTime start = machineStart_;
  if (script.Has("start")) {
    const std::string text = script.String("start", "");
    if (const std::optional<UtcTime> scripted = ParseUtc(text)) {
      start = *scripted;
    } else {
      LogWarning(
          "Services profile: \"clock.start\" must be a UTC time like "
          "\"2026-03-01T09:00:00Z\"; using the machine's clock.");
    }
  }
  // With a start of 09:00:00, 90.5 unscaled seconds and a shift of -1 hour the result is
  // 08:01:30.5. A scripted start replaces only the starting instant; time still runs on from it.
  const auto elapsed =
      milliseconds(static_cast<long long>(std::llround(engine_.time().unscaledTime * 1000.0)));
  return start + elapsed + Hours(script.Number("deviceShiftHours", 0.0));
}

minutes DeviceClock::UtcOffset() const {
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  if (!script.Has("utcOffsetHours")) return machineOffset_;
  const double hours = script.Number("utcOffsetHours", 0.0);
  if (hours < -14.0 || hours > 14.0) {
    LogWarning(
        "Services profile: \"clock.utcOffsetHours\" must lie between -14 and 14; using "
        "the machine's time zone.");
    return machineOffset_;
  }
  return minutes(static_cast<long long>(std::llround(hours * 60.0)));
}

std::string DeviceClock::LocalNowText() const {
  const std::string utc = FormatUtc(UtcNow() + UtcOffset());
  return utc.substr(0, utc.size() - 1);  // a wall-clock reading carries no zone
}

std::optional<UtcTime> DeviceClock::ParseUtc(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The test for 19 characters stands before the first direct index, since text[4] to text[16]
  // would read past the end of a shorter text.
  if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
      !Digits(text, 5, 2, month) || text[7] != '-' || !Digits(text, 8, 2, day) ||
      (text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, hour) || text[13] != ':' ||
      !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() turns down dates the calendar lacks, such as 30 February; a leap second written as 60 is
  // refused too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::size_t at = 19;
  int millis = 0;
  if (at < text.size() && text[at] == '.') {
    std::size_t end = at + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at + 1) return std::nullopt;
    int digits = 0;
    // Only the first three digits count, and shorter fractions are padded: ".5" gives 500 ms,
    // ".1239" gives 123 ms.
    Digits(text, at + 1, std::min<std::size_t>(end - at - 1, 3), digits);
    for (std::size_t n = std::min<std::size_t>(end - at - 1, 3); n < 3; ++n) digits *= 10;
    millis = digits;
    at = end;
  }
  minutes offset{0};
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int oh = 0, om = 0;
    if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
        !Digits(text, at + 4, 2, om) || oh > 14 || om > 59) {
      return std::nullopt;
    }
    // "12:00:00+02:00" yields 120 minutes, which the final subtraction turns into 10:00 UTC.
    offset = minutes(oh * 60 + om) * (text[at] == '-' ? -1 : 1);
    at += 6;
  }
  // Anything left over rejects the whole text. A text that ends without a zone keeps the zero
  // offset and is read as UTC.
  if (at != text.size()) return std::nullopt;
  return UtcTime(std::chrono::sys_days(date)) + std::chrono::hours(hour) + minutes(minute) +
         std::chrono::seconds(second) + milliseconds(millis) - offset;
}

std::string DeviceClock::FormatUtc(UtcTime time) {
  // floor rounds towards the past, so an instant before 1970 still lands on its own day with a
  // non-negative time of day. Milliseconds are dropped.
  const auto days = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - days)};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return buffer;
}

}  // namespace Platform
