#pragma once
// The drawn wheels of a car: each spins about its axle as fast as the car rolls, and the front
// ones turn with the steering. The wheel objects are pivots whose shapes hang under them; put
// this beside the car's Vehicle.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class CarWheels : public Platform::Component {
  COMPONENT(CarWheels, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Transform> frontLeft;
  Platform::Ref<Platform::Transform> frontRight;
  Platform::Ref<Platform::Transform> rearLeft;
  Platform::Ref<Platform::Transform> rearRight;

  // Degrees the wheels have turned about their axles so far (0..360).
  float spin() const { return spin_; }

 protected:
  void LateUpdate() override;

 private:
  float spin_ = 0.0f;
};
