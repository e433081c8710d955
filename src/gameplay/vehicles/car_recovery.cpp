/*
 * Watches a car on each physics step and moves it when it has dropped below a height limit or
 * stayed tipped over long enough. While the car stands level on all its wheels, its position and
 * heading are recorded as the place to return to after a fall. A tipped car is righted where it
 * is, and both cases go through PutBack, which also restarts the tipping timer.
 */
#include "gameplay/vehicles/car_recovery.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"
#include "platform/vehicle/vehicle.h"

namespace {
// The car's up axis this close to the sky counts as upright, this far from it as tipped over.
constexpr float kUprightUp = 0.9f;
// The compared value is the cosine of the tilt, so the limits are about 26 and 60 degrees. Between
// them, at 0.7 for example, the timer is cleared but no safe spot is recorded.
constexpr float kTippedUp = 0.5f;

float YawOf(const Platform::Transform& transform) {
  const glm::vec3 forward = transform.forward();
  // With x as the first argument, a car facing +z has heading 0 and one facing +x has 90.
  return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}
}  // namespace

void CarRecovery::Reflect(Platform::TypeBuilder<CarRecovery>& type) {
  type.Field("flippedSeconds", &CarRecovery::flippedSeconds, "seconds")
      .Field("fallLimitY", &CarRecovery::fallLimitY, "metres")
      .Field("liftHeight", &CarRecovery::liftHeight, "metres");
}

void CarRecovery::Start() {
  // Gives a fall somewhere to return to before the car has first stood on all its wheels.
  safePosition_ = transform().position();
  safeYaw_ = YawOf(transform());
}

void CarRecovery::FixedUpdate() {
  const auto* car = gameObject().GetComponent<Platform::Vehicle>();
  if (!car || car->parked()) {
    // Clearing the timer here keeps tipped time from before parking out of the next drive.
    tippedFor_ = 0.0f;
    return;
  }
  const glm::vec3 position = transform().position();
  // A NaN height compares false with the limit, so it needs its own test. Returning at once also
  // keeps such a position from being saved as the safe spot.
  if (!std::isfinite(position.y) || position.y < fallLimitY) {
    PutBack(safePosition_, safeYaw_, "fell out of the level");
    return;
  }
  const float up = transform().up().y;
  bool grounded = true;
  for (int wheel = 0; wheel < Platform::Vehicle::kWheelCount; ++wheel) {
    grounded = grounded && car->wheelOnGround(static_cast<Platform::Vehicle::Wheel>(wheel));
  }
  if (grounded && up > kUprightUp) {
    safePosition_ = position;
    safeYaw_ = YawOf(transform());
  }
  if (up >= kTippedUp) {
    tippedFor_ = 0.0f;
    return;
  }
  tippedFor_ += static_cast<float>(Platform::Time::fixedDeltaTime());
  if (tippedFor_ >= flippedSeconds) PutBack(position, YawOf(transform()), "turned over");
}

void CarRecovery::PutBack(glm::vec3 position, float yawDegrees, const char* why) {
  tippedFor_ = 0.0f;
  ++recoveries_;
  transform().SetPosition(position + glm::vec3(0.0f, liftHeight, 0.0f));
  transform().SetRotation(Platform::QuatFromEuler({0.0f, yawDegrees, 0.0f}));
  // A rebuilt body starts at rest where the transform now is.
  if (auto* body = gameObject().GetComponent<Platform::Rigidbody>()) body->Refresh();
  Platform::LogInfo("Car '" + gameObject().name + "' " + why + ": put back on its wheels.");
}
