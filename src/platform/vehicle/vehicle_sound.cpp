/*
 * Turns a car's motion into sound once per frame. TargetRevs maps speed and gear to a level from 0
 * to 1, and LateUpdate eases the stored revs towards it. The result sets the engine source's
 * pitch, while the worst skid among the wheels sets the tyre source's volume. Without a car,
 * nothing is changed.
 */
#include "platform/vehicle/vehicle_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/vehicle/vehicle.h"

namespace Platform {

void VehicleSound::Reflect(TypeBuilder<VehicleSound>& type) {
  type.Field("vehicle", &VehicleSound::vehicle)
      .Field("engine", &VehicleSound::engine)
      .Field("tyres", &VehicleSound::tyres)
      .Field("idlePitch", &VehicleSound::idlePitch)
      .Field("maxPitch", &VehicleSound::maxPitch)
      .Field("tyreVolume", &VehicleSound::tyreVolume, "0..1")
      .Field("minSkidSpeed", &VehicleSound::minSkidSpeed, "km/h")
      .Field("revsResponse", &VehicleSound::revsResponse, "per second");
}

Vehicle* VehicleSound::target() const {
  if (Vehicle* chosen = vehicle.Get()) return chosen;
  return gameObject().GetComponent<Vehicle>();
}

float VehicleSound::TargetRevs() const {
  const Vehicle* car = target();
  if (!car) return 0.0f;
  const float speed = std::abs(car->speedKmh());
  const int gear = car->gear();
  if (gear <= 0) return std::clamp(speed / std::max(car->reverseTopSpeed, 1.0f), 0.0f, 1.0f);
  // With topSpeed 180 and 5 gears a band is 36 km/h, so 90 km/h in gear 3 is 90 / 36 - 2 = 0.5 of
  // the band and gives 0.625.
  const float band = car->topSpeed / float(car->gearCount);
  // A gear starts a little above idle: the engine never drops to idle while driving.
  const float within = std::clamp(speed / band - float(gear - 1), 0.0f, 1.0f);
  return 0.25f + 0.75f * within;
}

void VehicleSound::LateUpdate() {
  const Vehicle* car = target();
  if (!car) return;
  const float dt = std::max(float(gameObject().engine().time().deltaTime), 0.0f);
  const float response = std::isfinite(revsResponse) ? std::max(revsResponse, 0.0f) : 6.0f;
  // The exponential makes the easing independent of frame rate: at a response of 6, a frame of
  // 1/60 s closes about 9.5% of the gap. A response of 0 freezes the revs.
  revs_ += (TargetRevs() - revs_) * (1.0f - std::exp(-response * dt));
  if (AudioSource* source = engine.Get()) {
    const float pitch = idlePitch + (maxPitch - idlePitch) * revs_;
    source->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f;
  }
  if (AudioSource* source = tyres.Get()) {
    float skid = 0.0f;
    if (std::abs(car->speedKmh()) >= minSkidSpeed) {
      for (int i = 0; i < Vehicle::kWheelCount; ++i)
        skid = std::max(skid, car->wheelSkid(Vehicle::Wheel(i)));
    }
    source->volume = std::clamp(tyreVolume * skid, 0.0f, 1.0f);
  }
}

}  // namespace Platform
