#pragma once
// Draws the ShapeRenderers of the loaded scenes from one camera, lit by one directional light
// plus ambient light. Opaque shapes first, then see-through ones from far to near.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/result.h"
#include "platform/render/gl_objects.h"
#include "platform/render/lighting.h"
#include "platform/render/shape_renderer.h"

namespace Platform {

class Camera;

class SceneDrawer {
 public:
  // Needs the GL context; the error says which shader failed.
  static Result<SceneDrawer> Create();

  void Draw(const Camera& camera, const std::vector<ShapeRenderer*>& shapes,
            const Lighting& lighting) const;

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
  };
  SceneDrawer() = default;
  void DrawShape(const ShapeRenderer& shape) const;

  GlProgram program_;
  GLint modelLocation_ = -1;
  GLint viewProjectionLocation_ = -1;
  GLint normalMatrixLocation_ = -1;
  GLint colorLocation_ = -1;
  GLint lightLocation_ = -1;
  GLint ambientLocation_ = -1;
  std::array<Mesh, 6> meshes_;  // by ShapeType
};

}  // namespace Platform
