#pragma once
// A collider made of triangles in the object's local space: either a primitive of the engine's
// sizes (`primitive`, as a ShapeRenderer draws it) or a triangle list set from code. Ray casts
// hit only the front faces (counter-clockwise seen from outside).

#include <optional>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/shape_renderer.h"

namespace Platform {

class MeshCollider final : public Collider {
  COMPONENT(MeshCollider, Platform::Collider)

 public:
  ~MeshCollider() override;

  // When set, the triangles of this primitive replace the list.
  std::optional<ShapeType> primitive;

  // Three corners per triangle, local space.
  void SetTriangles(std::vector<glm::vec3> corners);
  const std::vector<glm::vec3>& triangles() const { return corners_; }

 protected:
  ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  glm::vec3 LocalCenter() const override { return glm::vec3(0.0f); }

 private:
  std::vector<glm::vec3> corners_;
  float version_ = 0.0f;  // bumped by SetTriangles
  mutable std::shared_ptr<struct BulletMesh> mesh_;
};

}  // namespace Platform
