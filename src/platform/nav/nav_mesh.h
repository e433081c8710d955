#pragma once
// A navigation mesh: Recast builds it from triangles (the level's static colliders), Detour
// answers queries on it. Points are snapped to the mesh within a search box before a query; a
// path is a corridor of polygons, turned into corners by FindStraightPath.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/result.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Platform {

// How the mesh is made: sizes in metres, the slope in degrees. The defaults suit a person.
struct NavMeshBuildSettings {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float agentHeight = 1.8f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.2f;
  float agentMaxSlope = 45.0f;
  int regionMinSize = 8;     // cells along a side; smaller islands are dropped
  int regionMergeSize = 20;  // cells along a side; smaller regions merge into neighbours
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  int vertsPerPoly = 6;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cells of height
  // Recast's optional clean-ups of the voxel spans; off, the mesh follows the geometry as is.
  bool filterLowHangingObstacles = false;
  bool filterLedgeSpans = false;
  bool filterWalkableLowHeightSpans = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A corridor of polygons from a start to an end point, both on the mesh.
struct NavMeshPolygonPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};  // the nearest reachable point to the asked end when partial
  std::vector<std::uint32_t> polygons;
};

// Where a straight walk over the mesh stopped at an edge.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};  // of the edge that stopped it, horizontal
  float distance = 0.0f;   // from the start, metres
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from world triangles (three corners each, counter-clockwise seen from above for
  // floors). Fails when nothing walkable is left or Recast runs out of room.
  static Result<std::unique_ptr<NavMesh>> Build(const std::vector<glm::vec3>& triangles,
                                                const NavMeshBuildSettings& settings = {});
  // A mesh saved by Save; a damaged or foreign file gives an error naming it.
  static Result<std::unique_ptr<NavMesh>> Load(const std::filesystem::path& file);
  Status Save(const std::filesystem::path& file) const;

  // The nearest point on the mesh within `extents` (half sizes of the search box) of `point`.
  std::optional<glm::vec3> FindNearestPoint(const glm::vec3& point,
                                            const glm::vec3& extents = kSearchExtents) const;
  // The polygons from the mesh point nearest `from` towards the one nearest `to`.
  NavMeshPolygonPath FindPath(const glm::vec3& from, const glm::vec3& to) const;
  // The corners of a corridor, its start first and its end last.
  std::vector<glm::vec3> FindStraightPath(const NavMeshPolygonPath& path) const;
  // Walks straight over the mesh from `from` towards `to`; the edge that stops it, or none when
  // the whole way is open.
  std::optional<NavMeshHit> Raycast(const glm::vec3& from, const glm::vec3& to) const;

  // Polygons of the mesh, and the triangles of its detail mesh (three corners each), for
  // drawing and counting.
  int polygonCount() const;
  std::vector<glm::vec3> DetailTriangles() const;
  // Path queries answered since the mesh was made.
  std::int64_t pathQueries() const { return pathQueries_; }

  static constexpr glm::vec3 kSearchExtents{2.0f, 4.0f, 2.0f};
  static constexpr int kMaxPathPolygons = 512;

 private:
  NavMesh();
  Status Init(std::vector<unsigned char> data);

  std::vector<unsigned char> data_;  // Detour's tile, kept for saving
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  mutable std::int64_t pathQueries_ = 0;
};

}  // namespace Platform
