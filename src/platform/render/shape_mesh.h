#pragma once
// Triangle meshes of the shapes ShapeRenderer draws, in object space. Triangles wind
// counter-clockwise seen from outside (cross(b - a, c - a) points outwards).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/shape_renderer.h"

namespace Platform {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length, outwards
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

MeshData BuildShapeMesh(ShapeType shape);

}  // namespace Platform
