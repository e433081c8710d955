#include "platform/render/shape_mesh.h"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr int kSegments = 32;  // around the y axis
constexpr int kRings = 16;     // pole to pole on a sphere

std::uint32_t Add(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
  mesh.vertices.push_back({position, normal});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat square centred at normal * offset; cross(u, v) must equal the normal.
void AddSquare(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v, float half,
               float offset) {
  const glm::vec3 centre = normal * offset;
  const std::uint32_t first = Add(mesh, centre + (-u - v) * half, normal);
  Add(mesh, centre + (u - v) * half, normal);
  Add(mesh, centre + (u + v) * half, normal);
  Add(mesh, centre + (-u + v) * half, normal);
  AddTriangle(mesh, first, first + 1, first + 2);
  AddTriangle(mesh, first, first + 2, first + 3);
}

MeshData Box() {
  MeshData mesh;
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  AddSquare(mesh, x, y, z, 0.5f, 0.5f);
  AddSquare(mesh, -x, z, y, 0.5f, 0.5f);
  AddSquare(mesh, y, z, x, 0.5f, 0.5f);
  AddSquare(mesh, -y, x, z, 0.5f, 0.5f);
  AddSquare(mesh, z, x, y, 0.5f, 0.5f);
  AddSquare(mesh, -z, y, x, 0.5f, 0.5f);
  return mesh;
}

glm::vec3 Around(float angle) {
  return {std::cos(angle), 0.0f, std::sin(angle)};
}

// Joins row `upper` to the row below it; rows hold kSegments + 1 vertices (the seam twice).
// Going down a row and along increasing angle, (along, down) winds outwards.
void JoinRows(MeshData& mesh, std::uint32_t upper, std::uint32_t lower) {
  for (std::uint32_t j = 0; j < kSegments; ++j) {
    AddTriangle(mesh, upper + j, upper + j + 1, lower + j + 1);
    AddTriangle(mesh, upper + j, lower + j + 1, lower + j);
  }
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`:
// stretch 0 is a sphere, 0.5 a capsule 2 m tall (the equator row is doubled).
MeshData RoundedSolid(float stretch) {
  MeshData mesh;
  std::vector<std::uint32_t> rows;
  const auto addRow = [&](float polar, float yOffset) {
    rows.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
    for (int j = 0; j <= kSegments; ++j) {
      const float angle = 2.0f * std::numbers::pi_v<float> * j / kSegments;
      const glm::vec3 normal = Around(angle) * std::sin(polar) + glm::vec3(0, std::cos(polar), 0);
      Add(mesh, normal * 0.5f + glm::vec3(0, yOffset, 0), normal);
    }
  };
  for (int i = 0; i <= kRings; ++i) {
    const float polar = std::numbers::pi_v<float> * i / kRings;
    if (2 * i < kRings) {
      addRow(polar, stretch);
    } else if (2 * i == kRings) {
      addRow(polar, stretch);
      addRow(polar, -stretch);
    } else {
      addRow(polar, -stretch);
    }
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) JoinRows(mesh, rows[r], rows[r + 1]);
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  const auto addRow = [&](float y) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= kSegments; ++j) {
      const glm::vec3 out = Around(2.0f * std::numbers::pi_v<float> * j / kSegments);
      Add(mesh, out * 0.5f + glm::vec3(0, y, 0), out);
    }
    return first;
  };
  const std::uint32_t top = addRow(1.0f);
  const std::uint32_t bottom = addRow(-1.0f);
  JoinRows(mesh, top, bottom);
  // Caps: their own vertices, with flat normals.
  for (const float side : {1.0f, -1.0f}) {
    const glm::vec3 normal{0, side, 0};
    const std::uint32_t centre = Add(mesh, normal, normal);
    const std::uint32_t rim = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= kSegments; ++j) {
      Add(mesh, Around(2.0f * std::numbers::pi_v<float> * j / kSegments) * 0.5f + normal, normal);
    }
    for (std::uint32_t j = 0; j < kSegments; ++j) {
      if (side > 0) {
        AddTriangle(mesh, centre, rim + j + 1, rim + j);
      } else {
        AddTriangle(mesh, centre, rim + j, rim + j + 1);
      }
    }
  }
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  AddSquare(mesh, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 5.0f, 0.0f);
  return mesh;
}

}  // namespace

MeshData Cone() {
  MeshData mesh;
  // The side: each slice its own apex vertex, so every face keeps its slanted normal.
  const float slope = 0.5f / 2.0f;  // base radius over height
  for (int j = 0; j < kSegments; ++j) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * j / kSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * (j + 1) / kSegments;
    const float mid = (a0 + a1) * 0.5f;
    const auto normalAt = [&](float angle) {
      return glm::normalize(Around(angle) + glm::vec3(0, slope, 0));
    };
    const std::uint32_t apex = Add(mesh, {0, 1, 0}, normalAt(mid));
    const std::uint32_t first = Add(mesh, Around(a0) * 0.5f + glm::vec3(0, -1, 0), normalAt(a0));
    const std::uint32_t second = Add(mesh, Around(a1) * 0.5f + glm::vec3(0, -1, 0), normalAt(a1));
    AddTriangle(mesh, apex, second, first);
  }
  const glm::vec3 down{0, -1, 0};
  const std::uint32_t centre = Add(mesh, down, down);
  const std::uint32_t rim = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int j = 0; j <= kSegments; ++j) {
    Add(mesh, Around(2.0f * std::numbers::pi_v<float> * j / kSegments) * 0.5f + down, down);
  }
  for (std::uint32_t j = 0; j < kSegments; ++j) AddTriangle(mesh, centre, rim + j, rim + j + 1);
  return mesh;
}

MeshData BuildShapeMesh(ShapeType shape) {
  switch (shape) {
    case ShapeType::Box:
      return Box();
    case ShapeType::Sphere:
      return RoundedSolid(0.0f);
    case ShapeType::Capsule:
      return RoundedSolid(0.5f);
    case ShapeType::Cylinder:
      return Cylinder();
    case ShapeType::Plane:
      return Plane();
    case ShapeType::Cone:
      return Cone();
  }
  return Box();
}

}  // namespace Platform
