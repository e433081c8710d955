#pragma once
// A capsule collider: `height` is the whole length including both caps, along the local axis
// `direction` (0 x, 1 y, 2 z). The scale along that axis scales the height; the larger of the
// other two scales the radius.

#include "platform/physics/collider.h"

namespace Platform {

class CapsuleCollider final : public Collider {
  COMPONENT(CapsuleCollider, Platform::Collider)

 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;  // metres
  float height = 2.0f;  // metres, caps included
  int direction = 1;    // 0 x, 1 y, 2 z

  bool ContainsPoint(const glm::vec3& worldPoint) const override;

 protected:
  ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  glm::vec3 LocalCenter() const override { return center; }

 private:
  // Scaled radius and half the length of the inner segment.
  void ScaledSize(const glm::vec3& scale, float& r, float& halfSegment) const;
};

}  // namespace Platform
