#pragma once
// The car's engine and tyres: the engine loop's pitch rises with the revs (the speed within
// the current gear, so it drops at each change up) and the tyre loop's volume follows how hard
// the wheels skid. Each frame after the physics; the sources keep playing, only pitch and
// volume change. Use "Sounds/Vehicle/EngineLoop" and "Sounds/Vehicle/TyreSkid" as looping
// clips.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Platform {

class AudioSource;
class Vehicle;

class VehicleSound final : public Component {
  COMPONENT(VehicleSound, Platform::Component)

 public:
  Ref<Vehicle> vehicle;  // none: the Vehicle on this object
  Ref<AudioSource> engine;
  Ref<AudioSource> tyres;
  float idlePitch = 0.8f;     // at rest
  float maxPitch = 2.2f;      // at the top of a gear
  float tyreVolume = 0.8f;    // at a full skid
  float minSkidSpeed = 5.0f;  // km/h; slower tyres make no sound
  float revsResponse = 6.0f;  // per second; how fast the engine note follows the revs

  // 0 at idle .. 1 at the top of the gear, from the car's speed and gear now.
  float TargetRevs() const;
  float revs() const { return revs_; }

 protected:
  void LateUpdate() override;

 private:
  Vehicle* target() const;
  float revs_ = 0.0f;
};

}  // namespace Platform
