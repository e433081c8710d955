#pragma once
// The arrival zone of a car: when the expected car (an entrant with the same tag as its
// object) drives in, one objective is done. It counts the arrival once, however often the car
// comes back or however many of its colliders enter.

#include "platform/core/component.h"
#include "platform/core/object.h"

class CarPlayer;

class CarDetection : public Platform::Component {
  COMPONENT(CarDetection, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<CarPlayer> carPlayer;  // the car expected here

  bool arrived() const { return arrived_; }

 protected:
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  bool arrived_ = false;
};
