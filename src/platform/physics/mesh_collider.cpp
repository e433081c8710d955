/*
 * Turns a primitive or a corner list into a Bullet triangle shape. MakeShape builds an unscaled
 * tree and returns a scaled view that shares ownership of it. SetTriangles only changes the key;
 * the base class rebuilds the shape when its next sync compares keys.
 */
#include "platform/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/shape_mesh.h"

namespace Platform {

// The unscaled triangles Bullet reads; shared by the shape built from them.
struct BulletMesh {
  // Declared before the shape, which points into it, so it is destroyed after it.
  btTriangleMesh triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

// A scaled view of the shared mesh; it keeps the mesh alive.
class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
 public:
  ScaledMeshShape(std::shared_ptr<BulletMesh> mesh, const glm::vec3& scale)
      : btScaledBvhTriangleMeshShape(mesh->shape.get(), ToBullet(scale)), mesh_(std::move(mesh)) {}

 private:
  std::shared_ptr<BulletMesh> mesh_;
};

}  // namespace

MeshCollider::~MeshCollider() = default;

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
  type.Field("primitive", &MeshCollider::primitive, "a ShapeRenderer shape, or null");
}

void MeshCollider::SetTriangles(std::vector<glm::vec3> corners) {
  corners_ = std::move(corners);
  // Drops an unfinished last triangle: 8 corners become 6.
  corners_.resize(corners_.size() / 3 * 3);
  version_ += 1.0f;
  mesh_.reset();
}

Collider::ShapeKey MeshCollider::MakeShapeKey(const glm::vec3& scale) const {
  // The version counts even while a primitive is set, so a new list then rebuilds the shape too.
  return {primitive ? float(*primitive) : -1.0f, version_, scale.x, scale.y, scale.z};
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
  auto mesh = std::make_shared<BulletMesh>();
  if (primitive) {
    const MeshData data = BuildShapeMesh(*primitive);
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
      mesh->triangles.addTriangle(ToBullet(data.vertices[data.indices[i]].position),
                                  ToBullet(data.vertices[data.indices[i + 1]].position),
                                  ToBullet(data.vertices[data.indices[i + 2]].position));
    }
  } else {
    for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) {
      mesh->triangles.addTriangle(ToBullet(corners_[i]), ToBullet(corners_[i + 1]),
                                  ToBullet(corners_[i + 2]));
    }
  }
  if (mesh->triangles.getNumTriangles() == 0) {
    // Bullet cannot build an empty tree: an empty compound collides with nothing.
    return std::make_unique<btCompoundShape>();
  }
  // The tree is built in this constructor, so all triangles must be in place by now.
  mesh->shape = std::make_unique<btBvhTriangleMeshShape>(&mesh->triangles, true);
  mesh_ = mesh;
  return std::make_unique<ScaledMeshShape>(std::move(mesh), scale);
}

}  // namespace Platform
