#pragma once
// A four-wheeled car on Bullet's ray-cast vehicle, over the Rigidbody of its object (the body
// of its first collider). Each wheel is a suspension ray from its attachment point downwards;
// the rear wheels drive and take the handbrake, the front wheels steer. The steering lock is
// full at rest and shrinks towards highSpeedSteerAngle at steerLimitSpeed. A parked car is
// kinematic: it does not move, is not simulated as a vehicle, and pushes what runs into it.
//
// Inputs are read each fixed step; values outside their range (or not numbers) are clamped
// and reported once.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"

class btRigidBody;

namespace Platform {

class VehicleAction;

class Vehicle final : public Component {
  COMPONENT(Vehicle, Platform::Component)

 public:
  enum Wheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
  static constexpr int kWheelCount = 4;

  // Wheel attachment points in the object's local space (+z forward, +x right, +y up).
  glm::vec3 frontLeftWheel{-0.8f, 0.0f, 1.3f};
  glm::vec3 frontRightWheel{0.8f, 0.0f, 1.3f};
  glm::vec3 rearLeftWheel{-0.8f, 0.0f, -1.3f};
  glm::vec3 rearRightWheel{0.8f, 0.0f, -1.3f};
  float wheelRadius = 0.35f;          // metres
  float suspensionRestLength = 0.4f;  // metres
  float suspensionStiffness = 30.0f;  // per second squared, per unit of mass
  float suspensionDamping = 4.0f;     // while compressing and relaxing
  float frictionSlip = 2.0f;          // tyre grip; higher holds the road harder
  float engineForce = 4000.0f;        // newtons at full throttle, shared by the rear wheels
  float brakeForce = 6000.0f;         // newtons at full brake, over all wheels
  float handbrakeForce = 8000.0f;     // newtons, over the rear wheels
  float maxSteerAngle = 35.0f;        // degrees of lock at rest
  float highSpeedSteerAngle = 8.0f;   // degrees of lock at steerLimitSpeed and above
  float steerLimitSpeed = 120.0f;     // km/h
  float topSpeed = 180.0f;            // km/h forward; no drive above it
  float reverseTopSpeed = 30.0f;      // km/h backwards
  int gearCount = 5;                  // forward gears, evenly spread up to topSpeed

  // Driver inputs.
  float throttle = 0.0f;  // -1..1; below zero it brakes a car rolling forward, else reverses
  float steer = 0.0f;     // -1..1; positive turns right
  float brake = 0.0f;     // 0..1
  bool handbrake = false;

  Vehicle();
  ~Vehicle() override;

  void SetParked(bool parked);
  bool parked() const { return parked_; }

  // Signed: negative while rolling backwards.
  float speedKmh() const;
  // -1 reverse, 0 neutral (at rest with no throttle), 1..gearCount forward.
  int gear() const;
  // Degrees of lock the steering allows at the current speed.
  float steerLimit() const;
  // Degrees the front wheels are turned now (positive: right).
  float steerAngle() const { return steerAngle_; }
  // Whether the wheel's ray found ground in the last step.
  bool wheelOnGround(Wheel wheel) const;
  // Sideways slip of the wheel in the last step, 0 (gripping) .. 1 (skidding).
  float wheelSkid(Wheel wheel) const;

  // ---- Used by the vehicle's Bullet action ----
  // The body the car sits on now, or null (no collider, no body, parked).
  btRigidBody* CurrentBody() const;
  // Turns the inputs into engine, brake and steering on the wheels.
  void ApplyInputs(float fixedDeltaTime);
  // After the step: keeps a braked car from creeping at standstill.
  void HoldWithBrakes(float fixedDeltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void Attach();
  void Detach();
  // Clamps the settings and inputs to their ranges, with a message the first time.
  void Sanitize();
  std::array<glm::vec3, kWheelCount> WheelPoints() const;

  std::unique_ptr<VehicleAction> action_;
  bool parked_ = false;
  float steerAngle_ = 0.0f;
  float holdForce_ = 0.0f;  // newtons the brakes may hold the car with at standstill
  bool reportedInput_ = false;
  bool reportedSetting_ = false;
  bool reportedNoBody_ = false;
};

}  // namespace Platform
