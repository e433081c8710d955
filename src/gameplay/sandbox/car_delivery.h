#pragma once
// A sandbox drop-off: when `car` itself drives in, `onDelivered` runs, once. The thief on foot
// and every other car pass without effect.

#include "gameplay/vehicles/car_player.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"

class CarDelivery : public Platform::Component {
  COMPONENT(CarDelivery, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<CarPlayer> car;
  Platform::EventList<> onDelivered;

  bool delivered() const { return delivered_; }

 protected:
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  bool delivered_ = false;
};
