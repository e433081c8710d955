#pragma once
// Drives a Vehicle from the on-screen driving buttons, which the desktop mapping also holds
// from the keyboard (W/S or arrows, A/D, Space). "Throttle" drives forward; "Brake" brakes a
// car rolling forward and then reverses; "Left"/"Right" turn the wheel, which eases towards
// full lock at steerSpeed and back to centre at returnSpeed (buttons are all or nothing);
// "Handbrake" holds the rear wheels. With no buttons on screen the car gets no input.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Platform {

class Vehicle;

class DrivingInput final : public Component {
  COMPONENT(DrivingInput, Platform::Component)

 public:
  Ref<Vehicle> vehicle;  // none: the Vehicle on this object
  std::string throttleButton = "Throttle";
  std::string brakeButton = "Brake";
  std::string leftButton = "Left";
  std::string rightButton = "Right";
  std::string handbrakeButton = "Handbrake";
  float steerSpeed = 3.0f;   // steer units per second towards a held side
  float returnSpeed = 5.0f;  // steer units per second back to centre when let go

  // The car it drives now, or null.
  Vehicle* target() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool Held(const std::string& button) const;
  float steer_ = 0.0f;
};

}  // namespace Platform
