/*
 * Holds the mesh pointer that agents look up, without owning it, and draws the mesh as a
 * see-through overlay. The triangles are fetched at the first draw and reused until SetMesh is
 * called.
 */
#include "platform/nav/navigation.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace Platform {

namespace {

constexpr KeyCode kToggleKey = KeyCode::F4;
constexpr glm::vec4 kFill{0.1f, 0.6f, 0.9f, 0.35f};
constexpr float kLift = 0.05f;  // metres above the floor, so the mesh shows over it

}  // namespace

void Navigation::OnInput() {
  Renderer* renderer = engine_.FindSystem<Renderer>();
  if (renderer && renderer->input().IsKeyPressed(kToggleKey)) showMesh = !showMesh;
}

void Navigation::OnDraw() {
  if (!showMesh || !mesh_) return;
  Renderer* renderer = engine_.FindSystem<Renderer>();
  const Camera* camera = Camera::FindMain(engine_);
  // Both are looked up on every draw and may be absent; then nothing is drawn.
  if (!renderer || !camera) return;
  if (triangles_.empty()) triangles_ = mesh_->DetailTriangles();
  std::vector<OverlayVertex> drawn;
  drawn.reserve(triangles_.size());
  // Three points make one triangle, and the bound skips an incomplete one at the end.
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    glm::vec3 screen[3];
    bool visible = true;
    for (int k = 0; k < 3; ++k) {
      screen[k] = camera->WorldToScreenPoint(triangles_[i + k] + glm::vec3(0, kLift, 0));
      visible = visible && screen[k].z > 0.0f;
    }
    if (!visible) continue;  // crossing the camera plane: projected it would fold over
    for (const glm::vec3& p : screen) drawn.push_back({{p.x, p.y}, {0.5f, 0.5f}, kFill});
  }
  renderer->overlay().DrawTriangles(drawn);
}

void Navigation::SetMesh(NavMesh* mesh) {
  mesh_ = mesh;
  // An empty list makes the next OnDraw fetch again; without this the old mesh's triangles would
  // stay on screen.
  triangles_.clear();
}

}  // namespace Platform
