#pragma once
// The phone's own clock and time zone, as the game reads them for "now". It runs with the
// engine's real (unscaled) time from the moment the engine started, so paused games and
// simulated headless frames both move it. The user (or a test) can set it wrong: the "clock"
// section of the services script moves it forward or back and picks the time zone; the web's
// time (the time services of the project server) is not affected by either.
//
// Script: the "clock" section of the ServiceProfile (docs/services-profile.md).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace Platform {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

class DeviceClock final : public EngineSystem {
 public:
  explicit DeviceClock(Engine& engine);

  // The instant the device's clock shows now, in UTC.
  UtcTime UtcNow() const;
  // The device's time zone: local time = UTC + this.
  std::chrono::minutes UtcOffset() const;
  // The wall-clock reading of the device now ("DateTime.Now"), as "YYYY-MM-DDTHH:MM:SS".
  std::string LocalNowText() const;

  // "YYYY-MM-DDTHH:MM:SS" with an optional ".fff" and an optional "Z" or "+hh:mm"; an offset
  // is applied, so the result is UTC. Nothing for a text that is not such a time.
  static std::optional<UtcTime> ParseUtc(std::string_view text);
  // "YYYY-MM-DDTHH:MM:SSZ".
  static std::string FormatUtc(UtcTime time);

 private:
  Engine& engine_;
  UtcTime machineStart_;  // the machine's clock when the engine started
  std::chrono::minutes machineOffset_{0};
};

}  // namespace Platform
