#pragma once
// A box collider: `size` in metres (before the transform's scale), centred at `center`.

#include "platform/physics/collider.h"

namespace Platform {

class BoxCollider final : public Collider {
  COMPONENT(BoxCollider, Platform::Collider)

 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  bool ContainsPoint(const glm::vec3& worldPoint) const override;

 protected:
  ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  glm::vec3 LocalCenter() const override { return center; }
};

}  // namespace Platform
