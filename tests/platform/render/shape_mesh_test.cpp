// The meshes of the drawable shapes: sizes and which way their faces look.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/shape_mesh.h"

namespace Platform::Testing {
namespace {

// One shape with the corners of its expected bounding box, in the shape's own space. The name
// labels failures and becomes the suffix of the test's name.
struct MeshCase {
  ShapeType shape;
  const char* name;
  glm::vec3 boundsMin;
  glm::vec3 boundsMax;
};

class ShapeMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ShapeMeshTest, HasTheUsualPrimitiveSize) {
  const MeshData mesh = BuildShapeMesh(GetParam().shape);
  ASSERT_FALSE(mesh.vertices.empty());
  // Starts inside out, so the first vertex replaces both corners; the loop then widens the box to
  // hold each position.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(low[axis], GetParam().boundsMin[axis], 1e-4f)
        << GetParam().name << " axis " << axis;
    EXPECT_NEAR(high[axis], GetParam().boundsMax[axis], 1e-4f)
        << GetParam().name << " axis " << axis;
  }
}

TEST_P(ShapeMeshTest, EveryTriangleWindsOutwardsAlongItsNormals) {
  const MeshData mesh = BuildShapeMesh(GetParam().shape);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  int checked = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    // at() throws on an index past the vertices, so a bad index fails the test instead of reading
    // foreign memory.
    const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
    const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
    const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
    // The cross product points to the side from which a, b, c run counterclockwise.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // the collapsed triangles at a pole
    // The summed vertex normals give the rough outward direction, which is enough on curved faces:
    // the face only has to lie within 90 degrees of it.
    const glm::vec3 normal = a.normal + b.normal + c.normal;
    EXPECT_GT(glm::dot(face, normal), 0.0f) << GetParam().name << " triangle " << i / 3;
    ++checked;
  }
  // Without this, a mesh made up of collapsed triangles alone would pass with nothing compared.
  EXPECT_GT(checked, 0);
  for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMeshTest,
    ::testing::Values(
        MeshCase{ShapeType::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{ShapeType::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{ShapeType::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        MeshCase{ShapeType::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        MeshCase{ShapeType::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Works because these solids surround the origin. Plane is left out: its vertices lie at y = 0, so
// a vertical normal gives a dot product of 0 and not a positive one.
TEST(SolidMeshTest, NormalsPointAwayFromTheCentre) {
  for (const ShapeType solid :
       {ShapeType::Box, ShapeType::Sphere, ShapeType::Capsule, ShapeType::Cylinder}) {
    for (const MeshVertex& v : BuildShapeMesh(solid).vertices) {
      ASSERT_GT(glm::dot(v.normal, v.position), 0.0f) << EnumName(solid);
    }
  }
}

}  // namespace
}  // namespace Platform::Testing
