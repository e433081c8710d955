#pragma once
// A sphere collider; the largest axis of the transform's scale scales the radius.

#include "platform/physics/collider.h"

namespace Platform {

class SphereCollider final : public Collider {
  COMPONENT(SphereCollider, Platform::Collider)

 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;  // metres

  bool ContainsPoint(const glm::vec3& worldPoint) const override;

 protected:
  ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  glm::vec3 LocalCenter() const override { return center; }
};

}  // namespace Platform
