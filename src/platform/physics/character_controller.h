#pragma once
// The capsule character mover: an upright capsule moved only by Move, never by the simulation.
// Move sweeps the capsule through the world (collide and slide), climbs steps up to
// stepOffset, treats slopes steeper than slopeLimit as walls and keeps skinWidth of air
// between itself and what it touches. Gravity is the caller's job. Setting the transform's
// position teleports it. Its capsule stays upright and ignores the transform's scale. It is also a
// collider (layer and tag of its object) that ray casts and triggers see.

#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"

namespace Platform {

class CharacterController final : public Collider {
  COMPONENT(CharacterController, Platform::Collider)

 public:
  float slopeLimit = 45.0f;        // degrees; steeper ground is a wall
  float stepOffset = 0.3f;         // metres; the highest step it climbs
  float skinWidth = 0.08f;         // metres of air kept between the capsule and what it touches
  float minMoveDistance = 0.001f;  // metres; shorter moves are skipped
  glm::vec3 center{0.0f};          // capsule centre, local to the object
  float radius = 0.5f;             // metres
  float height = 2.0f;             // metres, caps included; may change at run time (crouch)

  // Moves by `motion` (world metres) and says what was touched.
  CollisionFlags Move(const glm::vec3& motion);
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Metres per second of the last Move (its displacement over the frame time).
  glm::vec3 velocity() const { return velocity_; }

  bool ContainsPoint(const glm::vec3& worldPoint) const override;

 protected:
  ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  glm::vec3 LocalCenter() const override { return center; }
  // Upright and unscaled, whatever the transform's rotation and scale.
  glm::vec3 WorldCenter() const override;
  glm::quat WorldRotation() const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
  bool CanBeSimulated() const override { return false; }

 private:
  enum class Ground { None, Walkable, Steep };
  // Radius and half the length of the inner segment.
  void ScaledSize(float& r, float& halfSegment) const;
  // One move of the capsule centre: up (motion and step), sideways (slide), down; says what
  // ground it ended on and the height of the contact.
  CollisionFlags MoveFrom(PhysicsWorld& physics, glm::vec3& position, const glm::vec3& motion,
                          float stepUp, Ground& ground, float& groundY) const;
  // The upward part of the ground's normal under a downward sweep's contact.
  float GroundNormalY(PhysicsWorld& physics, const glm::vec3& position, const SweepHit& hit) const;
  // How far the capsule may go from `from` along `direction` (unit) up to `distance`, keeping
  // skinWidth of air; `hit` is what stopped it.
  float Travel(PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& direction,
               float distance, std::optional<SweepHit>& hit) const;

  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.0f};
  bool warnedNonFinite_ = false;  // a broken motion is reported once
};

}  // namespace Platform
