/*
 * Turns live particles into camera-facing squares on the CPU and draws those of all given systems
 * with a single call. The squares are rebuilt every frame, because they depend on the camera's
 * right and up axes as well as on the particles. Drawing must follow the opaque scene in the same
 * target, since the depth already there decides which particles are hidden.
 */
#include "platform/render/particle_drawer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"

namespace Platform {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 particleColor;
void main() {
  particleColor = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 particleColor;
out vec4 fragment;
void main() {
  fragment = clamp(particleColor, 0.0, 1.0);
}
)";

}  // namespace

// Appends to `out` without clearing it, so several systems can share one list. Each corner lies
// half a size from the centre along both axes: size 2 puts the corners 1 to either side and 1
// above or below. Corners a and c are used twice, as the diagonal the two triangles share.
// Particles with no size or no alpha add nothing.
void BuildParticleQuads(const ParticleSystem& system, glm::vec3 cameraRight, glm::vec3 cameraUp,
                        std::vector<ParticleVertex>& out) {
  for (const Particle& particle : system.particles()) {
    const float half = system.SizeOf(particle) * 0.5f;
    const glm::vec4 color = system.ColorOf(particle);
    if (half <= 0.0f || color.w <= 0.0f) continue;
    const glm::vec3 right = cameraRight * half;
    const glm::vec3 up = cameraUp * half;
    const glm::vec3 p = particle.position;
    const ParticleVertex a{p - right - up, color};
    const ParticleVertex b{p + right - up, color};
    const ParticleVertex c{p + right + up, color};
    const ParticleVertex d{p - right + up, color};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

Result<ParticleDrawer> ParticleDrawer::Create() {
  auto program = LinkProgram(kVertexShader, kFragmentShader, "particle");
  if (!program.ok()) return Error{program.error()};
  ParticleDrawer drawer;
  drawer.program_ = std::move(program).value();
  // The name must match the uniform in the vertex shader; for an unknown name GL returns -1, and
  // uploads to -1 are silently ignored.
  drawer.viewProjectionLocation_ = glGetUniformLocation(drawer.program_.id(), "viewProjection");
  drawer.vertexArray_ = MakeVertexArray();
  drawer.vertices_ = MakeBuffer();
  glBindVertexArray(drawer.vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, drawer.vertices_.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);
  return drawer;
}

void ParticleDrawer::Draw(const Camera& camera, const std::vector<ParticleSystem*>& systems) {
  // Clearing a vector keeps its capacity, so once the list has grown, later frames of similar size
  // need no new allocation.
  scratch_.clear();
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  for (const ParticleSystem* system : systems) BuildParticleQuads(*system, right, up, scratch_);
  // Leaves before any GL state is touched when no particle is visible.
  if (scratch_.empty()) return;

  // Matrices apply from right to left: world to camera first, then the projection.
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(ParticleVertex)),
               scratch_.data(), GL_STREAM_DRAW);
  // Behind what is nearer, but never hiding each other or what comes after.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
  // The mask must be back on before the next frame, because glClear leaves the depth buffer
  // unchanged while depth writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace Platform
