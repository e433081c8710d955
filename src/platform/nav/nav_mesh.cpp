/*
 * Builds a walkable mesh from triangles with Recast and answers path, nearest point and ray
 * queries on it with Detour. Build and Load both produce the bytes of a single Detour tile and
 * hand them to Init, which must succeed before a query runs. Init keeps those bytes in data_ for
 * Save and gives Detour a copy to work in. Path finding takes two steps: FindPath yields a
 * corridor of polygons, and FindStraightPath turns it into corner points. Queries share one query
 * object and one filter, even though the methods are const.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "platform/storage/atomic_file.h"

namespace Platform {

namespace {

// Build sets this flag on walkable polygons and the filter asks for it; the two must match or
// queries find nothing.
constexpr unsigned short kWalkFlag = 1;
// Size of the query's search node pool; a search that runs out of nodes ends with a partial path.
constexpr int kQueryNodes = 4096;
// Upper limit on the corners of one straight path, and the size of the stack buffer that receives
// them.
constexpr int kMaxCorners = 256;
// A saved mesh: this tag, a format number, then Detour's tile bytes.
constexpr char kFileTag[4] = {'N', 'A', 'V', 'M'};
constexpr std::uint32_t kFileVersion = 1;
// Far more than a level's mesh takes; a bigger file is damaged or not ours.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Recast's working data of one build, freed with it.
struct RecastParts {
  // Passing false turns off Recast's logging and timers.
  rcContext context{false};
  rcHeightfield* heightfield = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polygons = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  // Runs on every return from Build, so the error returns there need no cleanup of their own.
  ~RecastParts() {
    rcFreeHeightField(heightfield);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
    rcFreePolyMeshDetail(detail);
  }
};

// Relies on glm::vec3 being three packed floats; Build also uses it to read a whole array of
// vectors as one float array.
const float* Ptr(const glm::vec3& v) {
  return &v.x;
}
glm::vec3 Vec(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
}

NavMesh::~NavMesh() {
  // The query points into the mesh, so it is freed first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Takes three corners per triangle with no shared vertices. The triangles become a voxel
// heightfield, then regions, contours, polygons and finally a Detour tile, and each stage reads
// the result of the one before.
Result<std::unique_ptr<NavMesh>> NavMesh::Build(const std::vector<glm::vec3>& triangles,
                                                const NavMeshBuildSettings& s) {
  if (triangles.empty() || triangles.size() % 3 != 0)
    return Error{"Navigation mesh: no triangles to build from"};
  // Written as !(x > 0) so that NaN is refused as well; the cell sizes are divisors below.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || s.vertsPerPoly < 3 ||
      s.vertsPerPoly > DT_VERTS_PER_POLYGON)
    return Error{"Navigation mesh: cell sizes must be positive and polygons have 3 to 6 corners"};
  const int vertexCount = static_cast<int>(triangles.size());
  const int triangleCount = vertexCount / 3;
  const float* vertices = Ptr(triangles[0]);
  std::vector<int> indices(triangles.size());
  // Every corner is its own vertex, so the indices simply count up: triangle 1 uses 3, 4 and 5.
  for (int i = 0; i < vertexCount; ++i) indices[i] = i;

  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants whole cells. Height and radius round up and climb rounds down, so the agent is
  // not taken for smaller or more agile than it is: with cellHeight 0.25, a height of 1.9 becomes
  // 8 cells and a climb of 0.4 becomes 1.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  config.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square in cells and Recast wants its area, so 8 becomes 64.
  config.minRegionArea = s.regionMinSize * s.regionMinSize;
  config.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  config.maxVertsPerPoly = s.vertsPerPoly;
  // Sampling distance is set in cells and passed in world units: 6 cells of 0.5 give 3. Below 0.9
  // cells it is 0, which turns the extra height samples off.
  config.detailSampleDist =
      s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  RecastParts r;
  rcContext* ctx = &r.context;
  if (!rcCreateHeightfield(ctx, *r.heightfield, config.width, config.height, config.bmin,
                           config.bmax, config.cs, config.ch))
    return Error{"Navigation mesh: the level is too large for its cell size"};
  // Area 0 means not walkable; the next call marks the triangles whose slope is within the limit.
  std::vector<unsigned char> areas(triangleCount, 0);
  rcMarkWalkableTriangles(ctx, config.walkableSlopeAngle, vertices, vertexCount, indices.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(ctx, vertices, vertexCount, indices.data(), areas.data(), triangleCount,
                            *r.heightfield, config.walkableClimb))
    return Error{"Navigation mesh: the triangles could not be rasterized"};
  // The filters work on the heightfield and must come before it is compacted. This one makes spans
  // walkable, so it runs ahead of the two that take walkability away.
  if (s.filterLowHangingObstacles)
    rcFilterLowHangingWalkableObstacles(ctx, config.walkableClimb, *r.heightfield);
  if (s.filterLedgeSpans)
    rcFilterLedgeSpans(ctx, config.walkableHeight, config.walkableClimb, *r.heightfield);
  if (s.filterWalkableLowHeightSpans)
    rcFilterWalkableLowHeightSpans(ctx, config.walkableHeight, *r.heightfield);
  // The order is fixed and the first failure stops the chain. Erosion comes before the regions, so
  // the mesh's borders already stand walkableRadius cells away from walls and the agent can be
  // treated as a point.
  if (!rcBuildCompactHeightfield(ctx, config.walkableHeight, config.walkableClimb, *r.heightfield,
                                 *r.compact) ||
      !rcErodeWalkableArea(ctx, config.walkableRadius, *r.compact) ||
      !rcBuildDistanceField(ctx, *r.compact) ||
      !rcBuildRegions(ctx, *r.compact, 0, config.minRegionArea, config.mergeRegionArea) ||
      !rcBuildContours(ctx, *r.compact, config.maxSimplificationError, config.maxEdgeLen,
                       *r.contours) ||
      !rcBuildPolyMesh(ctx, *r.contours, config.maxVertsPerPoly, *r.polygons) ||
      !rcBuildPolyMeshDetail(ctx, *r.polygons, *r.compact, config.detailSampleDist,
                             config.detailSampleMaxError, *r.detail))
    return Error{"Navigation mesh: Recast could not build the mesh (out of memory)"};
  if (r.polygons->npolys == 0) return Error{"Navigation mesh: nothing in the level is walkable"};
  // Recast leaves the polygon flags at zero for the caller to fill; without this loop the query
  // filter would reject every polygon.
  for (int i = 0; i < r.polygons->npolys; ++i) {
    r.polygons->flags[i] = r.polygons->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  // These pointers borrow from r, which must outlive dtCreateNavMeshData.
  dtNavMeshCreateParams params{};
  params.verts = r.polygons->verts;
  params.vertCount = r.polygons->nverts;
  params.polys = r.polygons->polys;
  params.polyAreas = r.polygons->areas;
  params.polyFlags = r.polygons->flags;
  params.polyCount = r.polygons->npolys;
  params.nvp = r.polygons->nvp;
  params.detailMeshes = r.detail->meshes;
  params.detailVerts = r.detail->verts;
  params.detailVertsCount = r.detail->nverts;
  params.detailTris = r.detail->tris;
  params.detailTriCount = r.detail->ntris;
  // Detour takes the agent's measures in world units, unlike the cell counts given to Recast
  // above.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, r.polygons->bmin);
  rcVcopy(params.bmax, r.polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The bounding volume tree lets nearest-polygon queries skip most of the tile.
  params.buildBvTree = true;
  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize))
    return Error{"Navigation mesh: Detour could not take the mesh (too many vertices)"};
  // Detour allocated the tile, so it is copied into a vector and given back with dtFree, not
  // delete.
  std::vector<unsigned char> data(tile, tile + tileSize);
  dtFree(tile);

  std::unique_ptr<NavMesh> mesh(new NavMesh());
  if (Status status = mesh->Init(std::move(data)); !status.ok()) return Error{status.error()};
  return mesh;
}

// Last step of both Build and Load. After an error the object is not usable, and both callers drop
// it.
Status NavMesh::Init(std::vector<unsigned char> data) {
  data_ = std::move(data);
  // Detour writes its links into the tile it is given: it gets a copy, data_ stays as built.
  auto* tile = static_cast<unsigned char*>(dtAlloc(data_.size(), DT_ALLOC_PERM));
  if (!tile) return Error{"Navigation mesh: out of memory"};
  std::memcpy(tile, data_.data(), data_.size());
  mesh_ = dtAllocNavMesh();
  if (!mesh_ ||
      dtStatusFailed(mesh_->init(tile, static_cast<int>(data_.size()), DT_TILE_FREE_DATA))) {
    if (!mesh_) dtFree(tile);
    return Error{"Navigation mesh: the mesh data is not valid"};
  }
  // The query keeps its search state between calls, so two threads must not query the same NavMesh
  // at once.
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes)))
    return Error{"Navigation mesh: out of memory"};
  return {};
}

Result<std::unique_ptr<NavMesh>> NavMesh::Load(const std::filesystem::path& file) {
  Result<std::string> bytes = ReadFile(file, kMaxFileBytes);
  if (!bytes.ok()) return Error{bytes.error()};
  const std::string& text = *bytes;
  constexpr std::size_t kHeader = sizeof(kFileTag) + sizeof(std::uint32_t);
  std::uint32_t version = 0;
  // The size is tested before the copy, so a short file leaves version at 0 and the check below
  // refuses it.
  if (text.size() > kHeader) std::memcpy(&version, text.data() + sizeof(kFileTag), sizeof version);
  if (text.size() <= kHeader || std::memcmp(text.data(), kFileTag, sizeof(kFileTag)) != 0 ||
      version != kFileVersion)
    return Error{"Navigation mesh " + file.string() + ": not a saved navigation mesh"};
  std::vector<unsigned char> data(text.begin() + kHeader, text.end());
  // Detour checks the tile's own magic number and version; a truncated tile would still be read
  // past its end, so its header's counts are checked against the size first.
  if (data.size() < sizeof(dtMeshHeader))
    return Error{"Navigation mesh " + file.string() + ": the file is cut short"};
  dtMeshHeader header;
  std::memcpy(&header, data.data(), sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
    return Error{"Navigation mesh " + file.string() + ": not a saved navigation mesh"};
  // Rounds up to a multiple of 4, as Detour pads each section of a tile: 5 becomes 8, and 8 stays
  // 8.
  auto align = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
  // Adds up the sections a tile with these counts must hold; 10 vertices, for example, take 120
  // bytes. A negative count turns into a huge unsigned number here, which is harmless arithmetic
  // because the sign checks below refuse it.
  const std::size_t expected =
      align(sizeof(dtMeshHeader)) + align(sizeof(float) * 3 * header.vertCount) +
      align(sizeof(dtPoly) * header.polyCount) + align(sizeof(dtLink) * header.maxLinkCount) +
      align(sizeof(dtPolyDetail) * header.detailMeshCount) +
      align(sizeof(float) * 3 * header.detailVertCount) +
      align(sizeof(unsigned char) * 4 * header.detailTriCount) +
      align(sizeof(dtBVNode) * header.bvNodeCount) +
      align(sizeof(dtOffMeshConnection) * header.offMeshConCount);
  if (header.vertCount < 0 || header.polyCount <= 0 || header.maxLinkCount < 0 ||
      header.detailMeshCount < 0 || header.detailVertCount < 0 || header.detailTriCount < 0 ||
      header.bvNodeCount < 0 || header.offMeshConCount < 0 || expected != data.size())
    return Error{"Navigation mesh " + file.string() + ": the file is damaged"};
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  if (Status status = mesh->Init(std::move(data)); !status.ok())
    return Error{"Navigation mesh " + file.string() + ": " + status.error()};
  return mesh;
}

// Writes data_, the bytes as built, and not the live tile that Detour has put links into. The
// version number goes out in the machine's own byte order, and Load reads it the same way.
Status NavMesh::Save(const std::filesystem::path& file) const {
  std::string bytes(kFileTag, sizeof(kFileTag));
  bytes.append(reinterpret_cast<const char*>(&kFileVersion), sizeof kFileVersion);
  bytes.append(reinterpret_cast<const char*>(data_.data()), data_.size());
  return WriteFileAtomic(file, bytes);
}

std::optional<glm::vec3> NavMesh::FindNearestPoint(const glm::vec3& point,
                                                   const glm::vec3& extents) const {
  dtPolyRef ref = 0;
  glm::vec3 nearest{0.0f};
  // Detour reports success even when no polygon lies within the extents, so the reference is
  // checked for 0 too.
  if (dtStatusFailed(
          query_->findNearestPoly(Ptr(point), Ptr(extents), filter_.get(), &ref, &nearest.x)) ||
      ref == 0)
    return std::nullopt;
  return nearest;
}

// Returns a path without polygons, its status untouched, when either end has no polygon nearby or
// the search fails.
NavMeshPolygonPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  ++pathQueries_;
  NavMeshPolygonPath path;
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  // Both ends are moved onto the mesh, so path.start and path.end can differ from the points asked
  // for. A failed lookup leaves the reference at 0, which the next check catches.
  query_->findNearestPoly(Ptr(from), Ptr(kSearchExtents), filter_.get(), &startRef, &path.start.x);
  query_->findNearestPoly(Ptr(to), Ptr(kSearchExtents), filter_.get(), &endRef, &path.end.x);
  if (startRef == 0 || endRef == 0) return path;
  dtPolyRef polygons[kMaxPathPolygons];
  int count = 0;
  const dtStatus status = query_->findPath(startRef, endRef, &path.start.x, &path.end.x,
                                           filter_.get(), polygons, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  path.polygons.assign(polygons, polygons + count);
  // Detour returns the corridor to the polygon nearest the goal when it cannot reach it. A
  // corridor cut off at kMaxPathPolygons also lands here.
  if (polygons[count - 1] != endRef) {
    // The end cannot be reached: the path goes to the nearest point of the last polygon.
    glm::vec3 closest = path.end;
    query_->closestPointOnPoly(polygons[count - 1], &path.end.x, &closest.x, nullptr);
    path.end = closest;
    path.status = NavMeshPathStatus::PathPartial;
  } else {
    path.status = NavMeshPathStatus::PathComplete;
  }
  return path;
}

// Pulls the corridor tight like a string, leaving points where the way turns plus its two ends.
// The line between two corners therefore does not follow the ground's height.
std::vector<glm::vec3> NavMesh::FindStraightPath(const NavMeshPolygonPath& path) const {
  std::vector<glm::vec3> corners;
  if (path.polygons.empty()) return corners;
  float points[kMaxCorners * 3];
  int count = 0;
  const dtStatus status = query_->findStraightPath(&path.start.x, &path.end.x, path.polygons.data(),
                                                   static_cast<int>(path.polygons.size()), points,
                                                   nullptr, nullptr, &count, kMaxCorners);
  if (dtStatusFailed(status)) return corners;
  corners.reserve(count);
  for (int i = 0; i < count; ++i) corners.push_back(Vec(points + 3 * i));
  return corners;
}

// Gives no value when the way is clear and a hit when a border stops it. A start that is off the
// mesh counts as blocked at once, with distance 0.
std::optional<NavMeshHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  dtPolyRef startRef = 0;
  glm::vec3 start{0.0f};
  query_->findNearestPoly(Ptr(from), Ptr(kSearchExtents), filter_.get(), &startRef, &start.x);
  if (startRef == 0) return NavMeshHit{from, glm::vec3(0.0f), 0.0f};
  float t = 0.0f;
  glm::vec3 normal{0.0f};
  dtPolyRef visited[kMaxPathPolygons];
  int visitedCount = 0;
  if (dtStatusFailed(query_->raycast(startRef, &start.x, Ptr(to), filter_.get(), &t, &normal.x,
                                     visited, &visitedCount, kMaxPathPolygons)))
    return NavMeshHit{start, glm::vec3(0.0f), 0.0f};
  // Detour sets t to FLT_MAX when the ray reaches its end; otherwise t is the fraction of the way
  // covered.
  if (t == FLT_MAX) return std::nullopt;
  // Measured from the start as moved onto the mesh: from x 0 to x 10 with t 0.3, the hit is at x
  // 3.
  glm::vec3 position = start + (to - start) * t;
  // Detour walks in the plane; the hit stands on the polygon it reached.
  if (visitedCount > 0) {
    // Keeps the height interpolated along the ray if the polygon gives none.
    float height = position.y;
    if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], &position.x, &height)))
      position.y = height;
  }
  // The distance leaves out height, in line with Detour's walk in the plane.
  const glm::vec2 flat(position.x - start.x, position.z - start.z);
  return NavMeshHit{position, normal, glm::length(flat)};
}

int NavMesh::polygonCount() const {
  const dtNavMesh& mesh = *mesh_;
  // The mesh is initialised from one tile, so tile 0 holds all of it.
  const dtMeshTile* tile = mesh.getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

// Unpacks the height-detailed surface into loose triangles, three corners each, the same layout
// Build takes.
std::vector<glm::vec3> NavMesh::DetailTriangles() const {
  std::vector<glm::vec3> corners;
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->header) return corners;
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    const dtPolyDetail& detail = tile->detailMeshes[i];
    for (int j = 0; j < detail.triCount; ++j) {
      // Each detail triangle takes 4 bytes: three corner indices and one byte of edge flags, which
      // is skipped.
      const unsigned char* triangle = &tile->detailTris[(detail.triBase + j) * 4];
      for (int k = 0; k < 3; ++k) {
        // Indices below the polygon's corner count mean its own corners, and higher ones mean
        // extra detail vertices. With 4 corners and vertBase 20, index 5 is detail vertex 21.
        const unsigned char v = triangle[k];
        corners.push_back(
            v < poly.vertCount
                ? Vec(&tile->verts[poly.verts[v] * 3])
                : Vec(&tile->detailVerts[(detail.vertBase + v - poly.vertCount) * 3]));
      }
    }
  }
  return corners;
}

}  // namespace Platform
