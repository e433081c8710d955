#pragma once
// Draws the particles of the loaded particle systems as unlit squares that face the camera,
// blended over the scene and hidden behind what is nearer.

#include <vector>

#include <glm/glm.hpp>

#include "platform/base/result.h"
#include "platform/render/gl_objects.h"

namespace Platform {

class Camera;
class ParticleSystem;

// One corner of a particle's square, as the drawer sends it to GL.
struct ParticleVertex {
  glm::vec3 position;
  glm::vec4 color;
};

// Two triangles per particle, facing the camera whose right and up axes are given.
void BuildParticleQuads(const ParticleSystem& system, glm::vec3 cameraRight, glm::vec3 cameraUp,
                        std::vector<ParticleVertex>& out);

class ParticleDrawer {
 public:
  // Needs the GL context; the error says which shader failed.
  static Result<ParticleDrawer> Create();

  void Draw(const Camera& camera, const std::vector<ParticleSystem*>& systems);

 private:
  ParticleDrawer() = default;

  GlProgram program_;
  GLint viewProjectionLocation_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  std::vector<ParticleVertex> scratch_;
};

}  // namespace Platform
