#pragma once
// Makes the level's navigation mesh when the level loads: from a baked file when the scene
// names one (and it reads), else built by Recast from the static colliders of the loaded
// scenes (no Rigidbody, no trigger, no character mover). Agents find it through Navigation.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/nav/nav_mesh.h"

namespace Platform {

class NavMeshSurface final : public Component {
  COMPONENT(NavMeshSurface, Platform::Component)

 public:
  ~NavMeshSurface() override;

  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.2f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  // A mesh saved with NavMesh::Save, relative to the assets folder; empty to build at load.
  std::string bakedFile;

  NavMesh* mesh() const { return mesh_.get(); }
  // Builds (or loads) the mesh now and hands it to Navigation.
  void BuildNavMesh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  NavMeshBuildSettings Settings() const;
  std::unique_ptr<NavMesh> mesh_;
};

}  // namespace Platform
