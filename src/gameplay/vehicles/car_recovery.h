#pragma once
// Keeps a driven car in play: a car left on its side or roof for `flippedSeconds` is put back
// on its wheels where it lies, and a car that falls out of the level (below `fallLimitY`) is put
// back where it last stood on all four wheels. Either way the driver stays at the wheel.
// Put it beside the car's Vehicle; a parked car is left alone.

#include <glm/glm.hpp>

#include "platform/core/component.h"

class CarRecovery : public Platform::Component {
  COMPONENT(CarRecovery, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  float flippedSeconds = 2.0f;  // seconds tipped over before the car is righted
  float fallLimitY = -20.0f;    // world height below which the car has left the level
  float liftHeight = 1.0f;      // metres above the spot it is put back at

  // How many times it has been put back.
  int recoveries() const { return recoveries_; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // On its wheels at `position` (plus the lift), heading `yawDegrees`, at rest.
  void PutBack(glm::vec3 position, float yawDegrees, const char* why);

  glm::vec3 safePosition_{0.0f};
  float safeYaw_ = 0.0f;
  float tippedFor_ = 0.0f;
  int recoveries_ = 0;
};
