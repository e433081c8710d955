/*
 * Gives the collider base a Bullet sphere and a matching point test. A sphere cannot be stretched,
 * so both reduce the scale to its largest axis, and both take the radius without its sign.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/transform.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {
float MaxAxis(const glm::vec3& v) {
  return std::max({v.x, v.y, v.z});
}
}  // namespace

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
  type.Field("center", &SphereCollider::center, "m, local")
      .Field("radius", &SphereCollider::radius, "m");
}

Collider::ShapeKey SphereCollider::MakeShapeKey(const glm::vec3& scale) const {
  // The center is part of the key although MakeShape does not use it, so moving only the center
  // also changes the key.
  return {center.x, center.y, center.z, radius, scale.x, scale.y, scale.z};
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
  return std::make_unique<btSphereShape>(std::abs(radius) * MaxAxis(scale));
}

bool SphereCollider::ContainsPoint(const glm::vec3& worldPoint) const {
  // Signs are dropped before the largest axis is picked: radius 0.5 at scale (1, -3, 2) gives 3
  // and r = 1.5, where the signed values would give 2.
  const float r = std::abs(radius) * MaxAxis(glm::abs(transform().lossyScale()));
  // Strictly less, so a point on the surface is outside and a zero radius contains nothing.
  return glm::distance(worldPoint, WorldCenter()) < r;
}

}  // namespace Platform
