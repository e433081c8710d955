/*
 * Turns the car's speed and steering angle into local rotations of the wheel pivots on each frame.
 * The wheels share one running angle, and the front pair adds the steering to it.
 */
#include "gameplay/vehicles/car_wheels.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"
#include "platform/vehicle/vehicle.h"

void CarWheels::Reflect(Platform::TypeBuilder<CarWheels>& type) {
  type.Field("frontLeft", &CarWheels::frontLeft)
      .Field("frontRight", &CarWheels::frontRight)
      .Field("rearLeft", &CarWheels::rearLeft)
      .Field("rearRight", &CarWheels::rearRight);
}

void CarWheels::LateUpdate() {
  const auto* car = gameObject().GetComponent<Platform::Vehicle>();
  if (!car) return;
  const float metresPerSecond = car->speedKmh() / 3.6f;
  const float radius = car->wheelRadius > 0.0f ? car->wheelRadius : 1.0f;
  // At 36 km/h with a 0.5 m radius, 10 m/s gives 20 radians, or about 1146 degrees, per second.
  const float degrees = metresPerSecond / radius * Platform::Time::deltaTime() * 57.2957795f;
  // A NaN or infinite step is dropped, because once added it would stay in the running angle.
  if (std::isfinite(degrees)) {
    spin_ = std::fmod(spin_ + degrees, 360.0f);
    // fmod keeps the sign: rolling back 30 degrees from 10 gives -20, which becomes 340.
    if (spin_ < 0.0f) spin_ += 360.0f;
  }
  const float steer = car->steerAngle();
  for (const auto* wheel : {&frontLeft, &frontRight}) {
    if (*wheel) (*wheel)->localRotation = Platform::QuatFromEuler({spin_, steer, 0.0f});
  }
  for (const auto* wheel : {&rearLeft, &rearRight}) {
    if (*wheel) (*wheel)->localRotation = Platform::QuatFromEuler({spin_, 0.0f, 0.0f});
  }
}
