#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {
constexpr int kSlideIterations = 4;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
  type.Field("slopeLimit", &CharacterController::slopeLimit, "degrees")
      .Field("stepOffset", &CharacterController::stepOffset, "m")
      .Field("skinWidth", &CharacterController::skinWidth, "m")
      .Field("minMoveDistance", &CharacterController::minMoveDistance, "m")
      .Field("center", &CharacterController::center, "m, local")
      .Field("radius", &CharacterController::radius, "m")
      .Field("height", &CharacterController::height, "m, caps included");
}

void CharacterController::ScaledSize(float& r, float& halfSegment) const {
  r = std::max(radius, 0.01f);
  halfSegment = std::max(height * 0.5f - r, 0.0f);
}

Collider::ShapeKey CharacterController::MakeShapeKey(const glm::vec3& /*scale*/) const {
  return {radius, height};
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& /*scale*/) const {
  float r = 0.0f;
  float halfSegment = 0.0f;
  ScaledSize(r, halfSegment);
  return std::make_unique<btCapsuleShape>(r, 2.0f * halfSegment);
}

glm::vec3 CharacterController::WorldCenter() const {
  return transform().position() + center;
}

bool CharacterController::ContainsPoint(const glm::vec3& worldPoint) const {
  float r = 0.0f;
  float halfSegment = 0.0f;
  ScaledSize(r, halfSegment);
  const glm::vec3 local = worldPoint - WorldCenter();
  const glm::vec3 nearest(0.0f, std::clamp(local.y, -halfSegment, halfSegment), 0.0f);
  return glm::distance(local, nearest) < r;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  PhysicsWorld* physics = world();
  if (!physics || !isActiveAndEnabled() || !shape()) return CollisionFlags::None;
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    // A broken motion would carry the mover to nowhere and keep it there.
    if (!warnedNonFinite_) {
      LogError("CharacterController on '" + gameObject().name +
               "': Move was given a motion that is not a finite number; it stays where it is.");
      warnedNonFinite_ = true;
    }
    return flags_;
  }
  if (glm::length(motion) < minMoveDistance) return flags_;
  SyncFromTransform();  // a teleport, a new height or centre
  const glm::vec3 startFeet = transform().position();
  const glm::vec3 start = WorldCenter();

  const bool horizontal = motion.x != 0.0f || motion.z != 0.0f;
  const float stepUp = grounded_ && horizontal ? std::max(stepOffset, 0.0f) : 0.0f;
  glm::vec3 end = start;
  Ground ground = Ground::None;
  float groundY = 0.0f;
  CollisionFlags flags = MoveFrom(*physics, end, motion, stepUp, ground, groundY);
  // Stepping up must not carry it onto ground too steep to stand on, nor onto a ledge higher
  // than stepOffset (its round bottom can rest on the lip of one).
  float r = 0.0f;
  float halfSegment = 0.0f;
  ScaledSize(r, halfSegment);
  const float highestStep = start.y - (halfSegment + r) + stepUp;
  if (stepUp > 0.0f && end.y > start.y + 1e-4f &&
      (ground == Ground::Steep || (ground == Ground::Walkable && groundY > highestStep + 1e-3f))) {
    end = start;
    flags = MoveFrom(*physics, end, motion, 0.0f, ground, groundY);
  }

  transform().SetPosition(startFeet + (end - start));
  SyncFromTransform();
  const float dt = gameObject().engine().time().deltaTime;
  velocity_ = dt > 0.0f ? (end - start) / dt : glm::vec3(0.0f);
  flags_ = flags;
  grounded_ = HasFlag(flags, CollisionFlags::Below);
  return flags;
}

float CharacterController::Travel(PhysicsWorld& physics, const glm::vec3& from,
                                  const glm::vec3& direction, float distance,
                                  std::optional<SweepHit>& hit) const {
  const float skin = std::max(skinWidth, 0.001f);
  const float length = distance + skin;
  hit = physics.SweepConvex(*static_cast<const btConvexShape*>(shape()), from,
                            from + direction * length, this);
  if (!hit) return distance;
  return std::clamp(hit->fraction * length - skin, 0.0f, distance);
}

float CharacterController::GroundNormalY(PhysicsWorld& physics, const glm::vec3& position,
                                         const SweepHit& hit) const {
  // On an edge (a step's lip) the sweep's normal is tilted; the face just beyond the contact,
  // away from the capsule's axis, says what it is standing on.
  glm::vec3 outward(hit.point.x - position.x, 0.0f, hit.point.z - position.z);
  const float length = glm::length(outward);
  if (length < 1e-4f) return hit.normal.y;
  outward *= 0.02f / length;
  const RaycastQuery probe{Ray{hit.point + outward + kUp * 0.05f, -kUp}, 0.1f,
                           physics.CollidingLayers(gameObject().layer),
                           QueryTriggerInteraction::Ignore};
  const auto face = physics.Raycast(probe);
  return face ? std::max(face->normal.y, hit.normal.y) : hit.normal.y;
}

CollisionFlags CharacterController::MoveFrom(PhysicsWorld& physics, glm::vec3& position,
                                             const glm::vec3& motion, float stepUp, Ground& ground,
                                             float& groundY) const {
  CollisionFlags flags = CollisionFlags::None;
  const float skin = std::max(skinWidth, 0.001f);
  const float minGroundY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 180.0f)));
  std::optional<SweepHit> hit;

  // 1. Up: the upward part of the motion plus the step height.
  const float rise = std::max(motion.y, 0.0f);
  float lifted = 0.0f;
  if (rise + stepUp > 0.0f) {
    lifted = Travel(physics, position, kUp, rise + stepUp, hit);
    position.y += lifted;
    if (hit && rise > 0.0f && hit->fraction * (rise + stepUp + skin) - skin <= rise)
      flags = flags | CollisionFlags::Above;
  }

  // 2. Sideways: collide and slide along what it meets. A contact higher above the feet than
  // stepOffset is a wall even where the surface is walkable (the round bottom would ride up).
  float r = 0.0f;
  float halfSegment = 0.0f;
  ScaledSize(r, halfSegment);
  const float highestStep = position.y - lifted - (halfSegment + r) + std::max(stepOffset, 0.0f);
  const glm::vec3 wanted(motion.x, 0.0f, motion.z);
  glm::vec3 remaining = wanted;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const glm::vec3 direction = remaining / length;
    const float moved = Travel(physics, position, direction, length, hit);
    position += direction * moved;
    if (!hit || moved >= length) break;
    glm::vec3 normal = hit->normal;
    if (normal.y >= minGroundY && hit->point.y <= highestStep + 1e-3f) {
      // Walkable ground: slide up along it.
    } else if (normal.y < -0.1f) {
      flags = flags | CollisionFlags::Above;
    } else {
      flags = flags | CollisionFlags::Sides;
      // Too steep or too high to climb: it blocks like a vertical wall.
      if (normal.y > 0.0f) {
        normal.y = 0.0f;
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : -direction;
      }
    }
    const glm::vec3 left = direction * (length - moved);
    remaining = left - normal * glm::dot(left, normal);
    if (glm::dot(remaining, wanted) <= 0.0f) break;  // into a corner
  }

  // 3. Down: the downward part of the motion plus what was lifted; the probe reaches a little
  // further so that standing on ground counts as touching it.
  const float drop = std::max(-motion.y, 0.0f) + std::max(lifted - rise, 0.0f);
  const float probe = drop + 2.0f * skin;
  hit = physics.SweepConvex(*static_cast<const btConvexShape*>(shape()), position,
                            position - kUp * probe, this);
  ground = Ground::None;
  if (hit) {
    const float gap = hit->fraction * probe;
    position.y -= std::clamp(gap - skin, 0.0f, drop);
    if (gap <= drop + 1.5f * skin && hit->normal.y > 0.0f) {
      flags = flags | CollisionFlags::Below;
      groundY = hit->point.y;
      ground =
          GroundNormalY(physics, position, *hit) >= minGroundY ? Ground::Walkable : Ground::Steep;
    }
  } else {
    position.y -= drop;
  }
  return flags;
}

}  // namespace Platform
