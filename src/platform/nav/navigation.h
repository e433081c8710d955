#pragma once
// The engine's navigation: the mesh of the loaded level (made by its NavMeshSurface), which
// agents walk on, and the debug drawing of that mesh in the window.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

namespace Platform {

class Navigation final : public EngineSystem {
 public:
  explicit Navigation(Engine& engine) : engine_(engine) {}

  // The mesh agents walk on; none before a level with a NavMeshSurface has loaded.
  NavMesh* mesh() const { return mesh_; }
  void SetMesh(NavMesh* mesh);

  // Draws the mesh over the scene; F4 in the window toggles it.
  bool showMesh = false;
  void OnInput() override;
  void OnDraw() override;

 private:
  Engine& engine_;
  NavMesh* mesh_ = nullptr;
  std::vector<glm::vec3> triangles_;  // the mesh's, for drawing
};

}  // namespace Platform
