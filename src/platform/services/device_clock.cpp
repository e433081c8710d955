#include "platform/services/device_clock.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "deviceClock";

// A signed number of hours from the script, within `limit`; 0 with a warning otherwise.
double Hours(const nlohmann::json& section, const char* key, double limit) {
  const auto found = section.find(key);
  if (found == section.end()) return 0.0;
  if (found->is_number() && std::isfinite(found->get<double>()) &&
      std::abs(found->get<double>()) <= limit) {
    return found->get<double>();
  }
  LogWarning("services script: deviceClock." + std::string(key) +
             " must be a number of hours from -" + std::to_string(int(limit)) + " to " +
             std::to_string(int(limit)) + "; 0 is used.");
  return 0.0;
}

}  // namespace

DeviceTime DeviceClock::Now() {
  Engine& engine = Engine::Current();
  const nlohmann::json& section = engine.System<ServiceProfile>().Section(kService);
  const double shift = Hours(section, "shiftHours", 24.0 * 366.0 * 10.0);
  const double offset = Hours(section, "utcOffsetHours", 14.0);

  std::chrono::sys_seconds base;
  if (engine.clock().IsSimulated()) {
    base = kHeadlessStart + std::chrono::seconds{std::llround(engine.time().unscaledTime)};
  } else {
    base = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  }
  DeviceTime now;
  now.utc = base + std::chrono::seconds{std::llround(shift * 3600.0)};
  now.utcOffsetSeconds = static_cast<int>(std::lround(offset * 3600.0));
  engine.System<ServiceCallLog>().Record(
      kService, "Now",
      {{"utc", std::to_string(now.utc.time_since_epoch().count())},
       {"utcOffsetSeconds", std::to_string(now.utcOffsetSeconds)}});
  return now;
}

}  // namespace Platform
