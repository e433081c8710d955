/*
 * Owns the level's navigation mesh and lends Navigation a plain pointer to it. BuildNavMesh
 * withdraws the old pointer, tries the baked file, falls back to the static triangles of the
 * physics world and publishes the result, so it can be called again to rebuild. The pointer must
 * be withdrawn before the mesh it names is freed.
 */
#include "platform/nav/nav_mesh_surface.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
  type.Field("agentRadius", &NavMeshSurface::agentRadius);
  type.Field("agentHeight", &NavMeshSurface::agentHeight);
  type.Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
  type.Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
  type.Field("cellSize", &NavMeshSurface::cellSize);
  type.Field("cellHeight", &NavMeshSurface::cellHeight);
  type.Field("bakedFile", &NavMeshSurface::bakedFile);
}

NavMeshSurface::~NavMeshSurface() = default;

// The remaining build settings keep their defaults. None of these values affect a mesh read from
// bakedFile.
NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.agentMaxClimb = agentMaxClimb;
  settings.agentMaxSlope = agentMaxSlope;
  settings.cellSize = cellSize;
  settings.cellHeight = cellHeight;
  return settings;
}

void NavMeshSurface::Start() {
  // Every collider of the level has joined the physics world by the first Start.
  BuildNavMesh();
}

void NavMeshSurface::BuildNavMesh() {
  Engine& engine = gameObject().engine();
  Navigation& navigation = engine.System<Navigation>();
  // Must come before the reset, or Navigation would hold a dangling pointer. The comparison leaves
  // a mesh published by another surface in place.
  if (navigation.mesh() == mesh_.get()) navigation.SetMesh(nullptr);
  mesh_.reset();
  if (!bakedFile.empty()) {
    auto loaded = NavMesh::Load(engine.assetsFolder() / bakedFile);
    if (loaded.ok()) {
      mesh_ = std::move(loaded).value();
    } else {
      LogWarning(loaded.error() + "; building it from the level instead");
    }
  }
  if (!mesh_) {
    PhysicsWorld& physics = engine.System<PhysicsWorld>();
    physics.SyncTransforms();
    auto built = NavMesh::Build(physics.StaticTriangles(), Settings());
    if (!built.ok()) {
      LogWarning(built.error());
      // mesh_ stays empty and nothing is published, so the level runs without a mesh from this
      // surface.
      return;
    }
    mesh_ = std::move(built).value();
  }
  navigation.SetMesh(mesh_.get());
}

void NavMeshSurface::OnDestroy() {
  Navigation& navigation = gameObject().engine().System<Navigation>();
  // Another surface may have published its own mesh since; that one must stay.
  if (navigation.mesh() == mesh_.get()) navigation.SetMesh(nullptr);
}

}  // namespace Platform
