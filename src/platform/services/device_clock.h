#pragma once
// The device's clock: the date and time the phone shows, with its time zone. A player can set
// it wrong, move it back or travel across zones, so it is read as a UTC instant plus the
// zone's offset, never as a bare local time.
//
// Headless runs start it at a fixed instant (2026-06-01 09:00:00 UTC) and move it with the
// engine's real time, so a run logs the same on every machine; in a window it is the system
// clock. The services script's "deviceClock" section shifts it ("shiftHours", may be negative:
// a clock moved back) and sets the zone ("utcOffsetHours"); see docs/services-profile.md.

#include <chrono>

namespace Platform {

struct DeviceTime {
  std::chrono::sys_seconds utc;
  int utcOffsetSeconds = 0;  // east of UTC

  std::chrono::sys_seconds Local() const { return utc + std::chrono::seconds{utcOffsetSeconds}; }
};

class DeviceClock {
 public:
  static constexpr std::chrono::sys_seconds kHeadlessStart{
      std::chrono::sys_days{std::chrono::year{2026} / std::chrono::June / 1} +
      std::chrono::hours{9}};

  // Recorded in the call log as "deviceClock" "Now".
  static DeviceTime Now();
};

}  // namespace Platform
