#pragma once
// Date-time texts of the daily rewards as instants on the UTC time line. The rules of 24 and 48
// hours compare instants, so a time-zone or daylight change on the device or at a time service
// can neither pay a day twice nor break a streak.
//
// Read: "2026-12-25 12:00:00", "2026-12-25T12:00:00.1234567", each optionally followed by "Z"
// or an offset ("+01:00", "-0530"), which is applied; a text without an offset is UTC. The
// invariant general form "12/25/2026 12:00:00 PM" of save files already written is read too.
// Written: "2026-12-25T12:00:00Z".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace MirelGames::Briskwork::Controllers {

using UtcInstant = std::chrono::sys_seconds;

// The earliest date, the server time before any time source answered.
inline constexpr UtcInstant kMinimumDate{
    std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};

// None for anything that is not one of the forms above, or an impossible date or time.
std::optional<UtcInstant> ParseDateTime(std::string_view text);
std::string FormatDateTime(UtcInstant instant);

}  // namespace MirelGames::Briskwork::Controllers
