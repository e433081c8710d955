#pragma once
// A trigger volume that notices the thief (and, when asked, a car) and runs its event list;
// optionally it then hides its first child's particles and switches its collider off, firing
// once. A car it does not count can be stopped at the end of a chase: half a second after it
// enters, the car is frozen in place.
//
// A car is an object tagged "PlayerCar" or "GoldenPlayerCar" with a Rigidbody.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/rigidbody.h"

class GeneralDetector : public Platform::Component {
  COMPONENT(GeneralDetector, Platform::Component)

 public:
  static constexpr double kFreezeDelay = 0.5;  // seconds of game time

  // ---- Fields, in the order of the scene data ----
  std::uint32_t layerToDetect = 0;  // informational
  Platform::EventList<> eventOnTriggerEnter;
  bool disableChildParticles = false;
  bool disableCollider = false;
  bool ifDetectRcc = false;
  bool canDetectPlayerAndCar = false;
  bool freezCarAtLastTrigger = false;

  void ToggleIsdetectplayer(bool bolian);

  static bool IsCar(const Platform::GameObject& object);

 protected:
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  bool Counts(const Platform::GameObject& entrant) const;
  Platform::Routine FreezeCar(Platform::Ref<Platform::Rigidbody> car);
};
