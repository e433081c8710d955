#pragma once
// Draws the ShapeRenderers of the loaded scenes from one camera: lit by one directional light
// (with an optional shadow map) plus ambient light and the nearest point and spot lights,
// textured by world-space projection, fading into fog. Opaque shapes first, then see-through
// ones from far to near.

#include <array>
#include <map>
#include <string>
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
            const Lighting& lighting);
  // The same from any view: `eye` is where the view looks from, for fog, highlights and the
  // order of see-through shapes. Without culling, shapes cut open by the near plane show their
  // insides instead of vanishing.
  void Draw(const glm::mat4& viewProjection, const glm::vec3& eye,
            const std::vector<ShapeRenderer*>& shapes, const Lighting& lighting,
            bool cullBackFaces = true);

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
  };
  struct Uniforms {
    GLint model = -1;
    GLint viewProjection = -1;
    GLint normalMatrix = -1;
    GLint color = -1;
    GLint towardsLight = -1;
    GLint directionalColor = -1;
    GLint ambient = -1;
    GLint eye = -1;
    GLint fogColor = -1;
    GLint fogDensity = -1;
    GLint localCount = -1;
    GLint localPosition = -1;
    GLint localColor = -1;
    GLint localRange = -1;
    GLint localDirection = -1;
    GLint localCone = -1;
    GLint albedo = -1;
    GLint textured = -1;
    GLint textureScale = -1;
    GLint shadowMap = -1;
    GLint shadowMatrix = -1;
    GLint shadowed = -1;
  };
  SceneDrawer() = default;
  void DrawShape(const ShapeRenderer& shape, const Lighting& lighting);
  void DrawShadowMap(const std::vector<const ShapeRenderer*>& casters, const glm::mat4& light);
  // The GL texture of a world picture (repeating, mip-mapped); 0 when it cannot be loaded.
  GLuint WorldTexture(const std::string& path);

  GlProgram program_;
  Uniforms uniforms_;
  GlProgram depthProgram_;
  GLint depthModel_ = -1;
  GLint depthLight_ = -1;
  GlFramebuffer shadowFramebuffer_;
  GlTexture shadowTexture_;
  std::array<Mesh, 6> meshes_;                              // by ShapeType
  std::map<std::string, GlTexture, std::less<>> textures_;  // 0 names a picture that failed
};

}  // namespace Platform
