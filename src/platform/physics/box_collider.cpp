/*
 * Describes a box to Bullet and answers point tests itself, in the transform's local space. Both
 * take the absolute size, so a negative side acts like a positive one.
 */
#include "platform/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
  type.Field("center", &BoxCollider::center, "m, local").Field("size", &BoxCollider::size, "m");
}

Collider::ShapeKey BoxCollider::MakeShapeKey(const glm::vec3& scale) const {
  return {center.x, center.y, center.z, size.x, size.y, size.z, scale.x, scale.y, scale.z};
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
  // Bullet takes half extents: a side of 2 at scale 3 gives 3.
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size) * scale * 0.5f));
}

bool BoxCollider::ContainsPoint(const glm::vec3& worldPoint) const {
  // The inverse transform also removes the scale, so the half size below stays unscaled.
  const glm::vec3 local = transform().InverseTransformPoint(worldPoint) - center;
  const glm::vec3 half = glm::abs(size) * 0.5f;
  // Strictly less: a point on a face is outside.
  return glm::all(glm::lessThan(glm::abs(local), half));
}

}  // namespace Platform
