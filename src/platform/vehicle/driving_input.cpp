/*
 * Turns held on-screen buttons into a vehicle's inputs each frame. Throttle and handbrake follow
 * the buttons directly, while steering goes through steer_, which moves in steps and carries over
 * between frames. Disabling the component resets it and leaves the car braked.
 */
#include "platform/vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_controls.h"
#include "platform/reflect/type_builder.h"
#include "platform/vehicle/vehicle.h"

namespace Platform {

void DrivingInput::Reflect(TypeBuilder<DrivingInput>& type) {
  type.Field("vehicle", &DrivingInput::vehicle)
      .Field("throttleButton", &DrivingInput::throttleButton)
      .Field("brakeButton", &DrivingInput::brakeButton)
      .Field("leftButton", &DrivingInput::leftButton)
      .Field("rightButton", &DrivingInput::rightButton)
      .Field("handbrakeButton", &DrivingInput::handbrakeButton)
      .Field("steerSpeed", &DrivingInput::steerSpeed, "per second")
      .Field("returnSpeed", &DrivingInput::returnSpeed, "per second");
}

Vehicle* DrivingInput::target() const {
  if (Vehicle* chosen = vehicle.Get()) return chosen;
  return gameObject().GetComponent<Vehicle>();
}

bool DrivingInput::Held(const std::string& button) const {
  const TouchButton* control = TouchControls::Button(gameObject().engine(), button);
  // A button that is not found counts as not held.
  return control && control->IsDown();
}

void DrivingInput::Update() {
  Vehicle* car = target();
  if (!car) return;
  const float dt = std::max(float(gameObject().engine().time().deltaTime), 0.0f);
  // Holding both sides gives 0, the same as letting go.
  const float wanted = (Held(rightButton) ? 1.0f : 0.0f) - (Held(leftButton) ? 1.0f : 0.0f);
  // Towards the held side (through centre when switching sides), else back to centre.
  const bool returning = wanted == 0.0f || wanted * steer_ < 0.0f;
  const float rate = returning ? returnSpeed : steerSpeed;
  // At steerSpeed 3, a 0.1 s frame steps by 0.3. A negative rate freezes the steering; one that is
  // not finite steps by 1, enough to go from centre to full lock.
  const float stepSize = std::isfinite(rate) ? std::max(rate, 0.0f) * dt : 1.0f;
  const float goal = returning ? 0.0f : wanted;
  // The step stops at the goal: 0.9 plus 0.3 ends at 1. Switching sides therefore stops at 0
  // before turning the other way.
  steer_ = steer_ < goal ? std::min(steer_ + stepSize, goal) : std::max(steer_ - stepSize, goal);

  car->throttle = (Held(throttleButton) ? 1.0f : 0.0f) - (Held(brakeButton) ? 1.0f : 0.0f);
  car->steer = steer_;
  // Clears the full brake that OnDisable sets, which would otherwise still hold the car once
  // driving resumes.
  car->brake = 0.0f;
  car->handbrake = Held(handbrakeButton);
}

void DrivingInput::OnDisable() {
  // Getting out lets go of every pedal; the brake holds the car where it was left.
  steer_ = 0.0f;
  if (Vehicle* car = target()) {
    car->throttle = 0.0f;
    car->steer = 0.0f;
    car->handbrake = false;
    car->brake = 1.0f;
  }
}

}  // namespace Platform
