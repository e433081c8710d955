/*
 * Turns radius, height and direction into a Bullet capsule and tests points against the same
 * capsule. MakeShape and ContainsPoint both size it through ScaledSize, which keeps the two in
 * agreement.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/transform.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
  type.Field("center", &CapsuleCollider::center, "m, local")
      .Field("radius", &CapsuleCollider::radius, "m")
      .Field("height", &CapsuleCollider::height, "m, caps included")
      .Field("direction", &CapsuleCollider::direction, "0 x, 1 y, 2 z");
}

// The radius grows by the larger scale across the axis, so the capsule stays round. Radius 0.5 and
// height 2 along y at scale (1, 2, 3) give r = 1.5 and halfSegment = 2 - 1.5 = 0.5.
void CapsuleCollider::ScaledSize(const glm::vec3& scale, float& r, float& halfSegment) const {
  const int axis = std::clamp(direction, 0, 2);
  float across = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, scale[i]);
  }
  r = std::abs(radius) * across;
  // The height includes the caps, so r comes off each half. A height below the diameter leaves 0,
  // a sphere.
  halfSegment = std::max(std::abs(height) * scale[axis] * 0.5f - r, 0.0f);
}

Collider::ShapeKey CapsuleCollider::MakeShapeKey(const glm::vec3& scale) const {
  return {center.x,         center.y, center.z, radius, height,
          float(direction), scale.x,  scale.y,  scale.z};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
  float r = 0.0f;
  float halfSegment = 0.0f;
  ScaledSize(scale, r, halfSegment);
  switch (std::clamp(direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, 2.0f * halfSegment);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, 2.0f * halfSegment);
    default:
      // Bullet's height is the distance between the cap centres, not the total height.
      return std::make_unique<btCapsuleShape>(r, 2.0f * halfSegment);
  }
}

bool CapsuleCollider::ContainsPoint(const glm::vec3& worldPoint) const {
  float r = 0.0f;
  float halfSegment = 0.0f;
  // ScaledSize takes a maximum starting from 0, so a mirrored, negative scale must be made
  // positive first.
  ScaledSize(glm::abs(transform().lossyScale()), r, halfSegment);
  // In the shape's frame (rotated, not scaled) the segment lies on one axis.
  const glm::vec3 local = glm::inverse(WorldRotation()) * (worldPoint - WorldCenter());
  const int axis = std::clamp(direction, 0, 2);
  glm::vec3 nearest(0.0f);
  // The closest point on the segment: beyond its ends this is a cap centre, which rounds the ends.
  nearest[axis] = std::clamp(local[axis], -halfSegment, halfSegment);
  return glm::distance(local, nearest) < r;
}

}  // namespace Platform
