#pragma once
// The stopper (a box trigger) on a car that another driver steers (a chase): when the player's
// car reaches it, or before the chase has ended, the car's input goes off and its body is
// frozen in place.
// Enabling the control again sets the input on and lets the body go.
//
// The car's input is the kit's can-control switch, its DrivingInput.

#include "platform/core/component.h"
#include "platform/physics/box_collider.h"

class CollosionDetector : public Platform::Component {
  COMPONENT(CollosionDetector, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  bool missionEnded = false;

  void DisableControlsForAI();
  void EnableAiController();

 protected:
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  // Its box trigger (the car's body collider stays on).
  Platform::BoxCollider* StopperBox() const;
};
