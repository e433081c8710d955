#include "platform/vehicle/vehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {

constexpr float kRestSpeedKmh = 1.0f;  // slower than this counts as standing
// A wheel's share of the grip lost when it leans on the car's roll; lower keeps it upright.
constexpr float kRollInfluence = 0.1f;
// Rolling resistance and engine braking with no throttle or brake, as a share of the weight.
constexpr float kCoastDrag = 0.05f;
constexpr float kGravity = 9.81f;

// Wheel rays that see neither the car's own body nor triggers.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject& self)
          : ClosestRayResultCallback(a, b), self_(self) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &self_ || !object->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& self_;
    } callback(from, to, chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

// Clamps `value` into [lo, hi]; a value that is not a number becomes `fallback`. Says whether
// it had to change anything.
bool Clamp(float& value, float lo, float hi, float fallback) {
  if (!std::isfinite(value)) {
    value = fallback;
    return true;
  }
  const float clamped = std::clamp(value, lo, hi);
  const bool changed = clamped != value;
  value = clamped;
  return changed;
}

}  // namespace

// The Bullet action stepping the car: it applies the inputs and steps the ray-cast vehicle,
// but only while the body it was built on is still the car's body.
class VehicleAction final : public btActionInterface {
 public:
  VehicleAction(Vehicle& owner, btDynamicsWorld& world, btRigidBody& chassis)
      : owner_(owner), raycaster_(world, chassis), car_(tuning_, &chassis, &raycaster_) {
    car_.setCoordinateSystem(0, 1, 2);
  }
  btRaycastVehicle& car() { return car_; }
  btRaycastVehicle::btVehicleTuning& tuning() { return tuning_; }

  void updateAction(btCollisionWorld* /*world*/, btScalar step) override {
    if (owner_.CurrentBody() != car_.getRigidBody()) return;
    owner_.ApplyInputs(float(step));
    car_.updateVehicle(step);
    owner_.HoldWithBrakes(float(step));
  }
  void debugDraw(btIDebugDraw* /*drawer*/) override {}

 private:
  Vehicle& owner_;
  WheelRaycaster raycaster_;
  btRaycastVehicle::btVehicleTuning tuning_;
  btRaycastVehicle car_;
};

void Vehicle::Reflect(TypeBuilder<Vehicle>& type) {
  type.Field("frontLeftWheel", &Vehicle::frontLeftWheel, "local attachment point")
      .Field("frontRightWheel", &Vehicle::frontRightWheel, "local attachment point")
      .Field("rearLeftWheel", &Vehicle::rearLeftWheel, "local attachment point")
      .Field("rearRightWheel", &Vehicle::rearRightWheel, "local attachment point")
      .Field("wheelRadius", &Vehicle::wheelRadius, "m")
      .Field("suspensionRestLength", &Vehicle::suspensionRestLength, "m")
      .Field("suspensionStiffness", &Vehicle::suspensionStiffness)
      .Field("suspensionDamping", &Vehicle::suspensionDamping)
      .Field("frictionSlip", &Vehicle::frictionSlip)
      .Field("engineForce", &Vehicle::engineForce, "N")
      .Field("brakeForce", &Vehicle::brakeForce, "N")
      .Field("handbrakeForce", &Vehicle::handbrakeForce, "N")
      .Field("maxSteerAngle", &Vehicle::maxSteerAngle, "degrees")
      .Field("highSpeedSteerAngle", &Vehicle::highSpeedSteerAngle, "degrees")
      .Field("steerLimitSpeed", &Vehicle::steerLimitSpeed, "km/h")
      .Field("topSpeed", &Vehicle::topSpeed, "km/h")
      .Field("reverseTopSpeed", &Vehicle::reverseTopSpeed, "km/h")
      .Field("gearCount", &Vehicle::gearCount)
      .Field("parked", &Vehicle::parked_);
}

Vehicle::Vehicle() = default;

Vehicle::~Vehicle() {
  Detach();
}

void Vehicle::OnEnable() {
  if (parked_)
    SetParked(true);
  else
    Attach();
}

void Vehicle::OnDisable() {
  Detach();
}

void Vehicle::FixedUpdate() {
  // The body is rebuilt when its Rigidbody or collider changes: follow it.
  if (!parked_ && (!action_ || action_->car().getRigidBody() != CurrentBody())) Attach();
  if (!parked_ && !action_ && !reportedNoBody_) {
    LogError("Vehicle on '" + gameObject().name +
             "': it needs a collider and a Rigidbody that is not kinematic; it does not drive.");
    reportedNoBody_ = true;
  }
}

btRigidBody* Vehicle::CurrentBody() const {
  if (parked_) return nullptr;
  const Collider* collider = gameObject().GetComponent<Collider>();
  btRigidBody* body = collider ? btRigidBody::upcast(collider->collisionObject()) : nullptr;
  return body && body->isInWorld() && !body->isStaticOrKinematicObject() ? body : nullptr;
}

void Vehicle::SetParked(bool parked) {
  parked_ = parked;
  if (Rigidbody* rigidbody = gameObject().GetComponent<Rigidbody>()) {
    if (parked) rigidbody->SetVelocity(glm::vec3(0.0f));
    if (rigidbody->isKinematic != parked) {
      rigidbody->isKinematic = parked;
      rigidbody->Refresh();
    }
  }
  steerAngle_ = 0.0f;
  if (parked)
    Detach();
  else if (isActiveAndEnabled())
    Attach();
}

std::array<glm::vec3, Vehicle::kWheelCount> Vehicle::WheelPoints() const {
  return {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel};
}

void Vehicle::Sanitize() {
  bool setting = false;
  for (glm::vec3* p : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel})
    for (int i = 0; i < 3; ++i) setting |= Clamp((*p)[i], -100.0f, 100.0f, 0.0f);
  setting |= Clamp(wheelRadius, 0.05f, 5.0f, 0.35f);
  setting |= Clamp(suspensionRestLength, 0.01f, 5.0f, 0.4f);
  setting |= Clamp(suspensionStiffness, 1.0f, 1000.0f, 30.0f);
  setting |= Clamp(suspensionDamping, 0.0f, 100.0f, 4.0f);
  setting |= Clamp(frictionSlip, 0.0f, 1000.0f, 2.0f);
  setting |= Clamp(engineForce, 0.0f, 1e6f, 4000.0f);
  setting |= Clamp(brakeForce, 0.0f, 1e6f, 6000.0f);
  setting |= Clamp(handbrakeForce, 0.0f, 1e6f, 8000.0f);
  setting |= Clamp(maxSteerAngle, 0.0f, 80.0f, 35.0f);
  setting |= Clamp(highSpeedSteerAngle, 0.0f, maxSteerAngle, std::min(8.0f, maxSteerAngle));
  setting |= Clamp(steerLimitSpeed, 1.0f, 1000.0f, 120.0f);
  setting |= Clamp(topSpeed, 1.0f, 1000.0f, 180.0f);
  setting |= Clamp(reverseTopSpeed, 0.0f, 1000.0f, 30.0f);
  if (gearCount < 1 || gearCount > 10) {
    gearCount = std::clamp(gearCount, 1, 10);
    setting = true;
  }
  if (setting && !reportedSetting_) {
    LogError("Vehicle on '" + gameObject().name +
             "': a setting was out of range or not a number; it was clamped.");
    reportedSetting_ = true;
  }

  bool input = Clamp(throttle, -1.0f, 1.0f, 0.0f);
  input |= Clamp(steer, -1.0f, 1.0f, 0.0f);
  input |= Clamp(brake, 0.0f, 1.0f, 0.0f);
  if (input && !reportedInput_) {
    LogError("Vehicle on '" + gameObject().name +
             "': an input was out of range or not a number; it was clamped.");
    reportedInput_ = true;
  }
}

void Vehicle::Attach() {
  Detach();
  btRigidBody* body = CurrentBody();
  if (!body) return;
  Sanitize();
  btDynamicsWorld& world = gameObject().engine().System<PhysicsWorld>().bullet();
  action_ = std::make_unique<VehicleAction>(*this, world, *body);
  auto& tuning = action_->tuning();
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = suspensionDamping;
  tuning.m_suspensionDamping = suspensionDamping;
  tuning.m_frictionSlip = frictionSlip;
  tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
  // Enough for one wheel to carry the whole car hard into a bump.
  const float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 1.0f;
  tuning.m_maxSuspensionForce = mass * kGravity * 4.0f;

  // Attachment points in the body's own frame (its centre may sit off the object's origin).
  const btTransform toBody = body->getWorldTransform().inverse();
  const Transform& transform = gameObject().transform();
  const auto points = WheelPoints();
  for (int i = 0; i < kWheelCount; ++i) {
    const btVector3 point = toBody * ToBullet(transform.TransformPoint(points[i]));
    btWheelInfo& wheel =
        action_->car().addWheel(point, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                suspensionRestLength, wheelRadius, tuning, i < RearLeft);
    wheel.m_rollInfluence = kRollInfluence;
  }
  // A car at rest with its engine idling must still answer the throttle.
  body->setActivationState(DISABLE_DEACTIVATION);
  world.addAction(action_.get());
}

void Vehicle::Detach() {
  if (!action_) return;
  // The body may be gone already (its collider destroyed first): leave it alone.
  gameObject().engine().System<PhysicsWorld>().bullet().removeAction(action_.get());
  action_.reset();
}

float Vehicle::speedKmh() const {
  return action_ && action_->car().getRigidBody() == CurrentBody()
             ? float(action_->car().getCurrentSpeedKmHour())
             : 0.0f;
}

float Vehicle::steerLimit() const {
  const float t = std::clamp(std::abs(speedKmh()) / steerLimitSpeed, 0.0f, 1.0f);
  return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
}

int Vehicle::gear() const {
  const float speed = speedKmh();
  if (speed < -kRestSpeedKmh || (throttle < 0.0f && speed <= kRestSpeedKmh)) return -1;
  if (std::abs(speed) <= kRestSpeedKmh && throttle <= 0.0f) return 0;
  const float band = topSpeed / float(gearCount);
  return std::clamp(1 + int(std::max(speed, 0.0f) / band), 1, gearCount);
}

bool Vehicle::wheelOnGround(Wheel wheel) const {
  return action_ && action_->car().getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float Vehicle::wheelSkid(Wheel wheel) const {
  if (!wheelOnGround(wheel)) return 0.0f;
  return std::clamp(1.0f - float(action_->car().getWheelInfo(wheel).m_skidInfo), 0.0f, 1.0f);
}

void Vehicle::ApplyInputs(float fixedDeltaTime) {
  if (!action_) return;
  Sanitize();
  btRaycastVehicle& car = action_->car();
  const float speed = float(car.getCurrentSpeedKmHour());
  const float mass = 1.0f / std::max(float(car.getRigidBody()->getInvMass()), 1e-6f);

  // Throttle below zero first brakes a car rolling forward, then reverses.
  float drive = 0.0f;
  float braking = brake * brakeForce;
  if (throttle > 0.0f && speed < topSpeed) {
    drive = throttle * engineForce;
  } else if (throttle < 0.0f) {
    if (speed > kRestSpeedKmh)
      braking = std::max(braking, -throttle * brakeForce);
    else if (-speed < reverseTopSpeed)
      drive = throttle * engineForce;
  }
  if (drive == 0.0f && braking == 0.0f) braking = kCoastDrag * mass * kGravity;

  holdForce_ = drive == 0.0f ? braking + (handbrake ? handbrakeForce : 0.0f) : 0.0f;

  // Bullet takes a brake as the largest impulse a wheel may give in one step.
  const float perWheelBrake = braking / float(kWheelCount) * fixedDeltaTime;
  const float rearHandbrake = handbrake ? handbrakeForce / 2.0f * fixedDeltaTime : 0.0f;
  steerAngle_ = steer * steerLimit();
  const float steerRadians = steerAngle_ * 3.14159265f / 180.0f;
  for (int i = 0; i < kWheelCount; ++i) {
    const bool front = i < RearLeft;
    car.setSteeringValue(front ? steerRadians : 0.0f, i);
    // Bullet ignores the brake of a wheel with an engine force: the handbrake cuts the drive.
    car.applyEngineForce(front || handbrake ? 0.0f : drive / 2.0f, i);
    car.setBrake(front ? perWheelBrake : std::max(perWheelBrake, rearHandbrake), i);
  }
}

}  // namespace Platform

namespace Platform {

void Vehicle::HoldWithBrakes(float fixedDeltaTime) {
  // Bullet steps the car after the world has moved it, so a car braked on a slope would creep
  // downhill by what gravity adds in each step. Near standstill the brakes grip like static
  // friction: they take out the rolling speed and the pull of the slope, up to their force.
  if (!action_ || holdForce_ <= 0.0f) return;
  btRaycastVehicle& car = action_->car();
  if (std::abs(car.getCurrentSpeedKmHour()) > kRestSpeedKmh) return;
  int onGround = 0;
  for (int i = 0; i < kWheelCount; ++i)
    onGround += car.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  if (onGround == 0) return;
  btRigidBody& body = *car.getRigidBody();
  const btVector3 forward = car.getForwardVector();
  const float mass = 1.0f / std::max(float(body.getInvMass()), 1e-6f);
  const float along = float(body.getLinearVelocity().dot(forward)) +
                      float(body.getGravity().dot(forward)) * fixedDeltaTime;
  const float limit = holdForce_ * fixedDeltaTime;
  const float impulse = std::clamp(-along * mass, -limit, limit);
  body.applyCentralImpulse(forward * impulse);
}

}  // namespace Platform
