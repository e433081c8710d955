#include "platform/render/scene_drawer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/shape_mesh.h"

namespace Platform {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
  worldNormal = normalMatrix * normal;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 towardsLight;
uniform float ambient;
out vec4 fragment;
void main() {
  float diffuse = max(dot(normalize(worldNormal), towardsLight), 0.0);
  float light = ambient + (1.0 - ambient) * diffuse;
  fragment = vec4(clamp(color.rgb * light, 0.0, 1.0), clamp(color.a, 0.0, 1.0));
}
)";

}  // namespace

Result<SceneDrawer> SceneDrawer::Create() {
  auto program = LinkProgram(kVertexShader, kFragmentShader, "shape");
  if (!program.ok()) return Error{program.error()};
  SceneDrawer drawer;
  drawer.program_ = std::move(program).value();
  const GLuint id = drawer.program_.id();
  drawer.modelLocation_ = glGetUniformLocation(id, "model");
  drawer.viewProjectionLocation_ = glGetUniformLocation(id, "viewProjection");
  drawer.normalMatrixLocation_ = glGetUniformLocation(id, "normalMatrix");
  drawer.colorLocation_ = glGetUniformLocation(id, "color");
  drawer.lightLocation_ = glGetUniformLocation(id, "towardsLight");
  drawer.ambientLocation_ = glGetUniformLocation(id, "ambient");

  for (int shape = 0; shape < static_cast<int>(drawer.meshes_.size()); ++shape) {
    const MeshData data = BuildShapeMesh(static_cast<ShapeType>(shape));
    Mesh& mesh = drawer.meshes_[static_cast<std::size_t>(shape)];
    mesh.vertexArray = MakeVertexArray();
    mesh.vertices = MakeBuffer();
    mesh.indices = MakeBuffer();
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(mesh.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
  }
  return drawer;
}

void SceneDrawer::Draw(const Camera& camera, const std::vector<ShapeRenderer*>& shapes,
                       const Lighting& lighting) const {
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const glm::vec3 eye = camera.transform().position();
  std::vector<const ShapeRenderer*> opaque;
  std::vector<std::pair<float, const ShapeRenderer*>> blended;
  for (const ShapeRenderer* shape : shapes) {
    if (shape->color.w >= 1.0f) {
      opaque.push_back(shape);
    } else if (shape->color.w > 0.0f) {
      const glm::vec3 offset = shape->transform().position() - eye;
      blended.emplace_back(glm::dot(offset, offset), shape);
    }
  }
  std::sort(blended.begin(), blended.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  glUseProgram(program_.id());
  const glm::vec3 towardsLight = -glm::normalize(lighting.direction);
  glUniform3fv(lightLocation_, 1, glm::value_ptr(towardsLight));
  glUniform1f(ambientLocation_, lighting.ambient);
  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Back faces are culled; DrawShape sets which winding faces the camera.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const ShapeRenderer* shape : opaque) DrawShape(*shape);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const auto& [distance, shape] : blended) DrawShape(*shape);

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
}

void SceneDrawer::DrawShape(const ShapeRenderer& shape) const {
  const auto index = static_cast<std::size_t>(shape.shape);
  if (index >= meshes_.size()) return;
  const glm::mat4 model = shape.transform().localToWorldMatrix();
  const float determinant = glm::determinant(glm::mat3(model));
  if (determinant == 0.0f) return;  // scaled flat to nothing
  // The view flips z (the scene counts +z forward), which turns outside faces clockwise on
  // screen; a mirroring scale turns them back.
  glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrixLocation_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(colorLocation_, 1, glm::value_ptr(shape.color));
  const Mesh& mesh = meshes_[index];
  glBindVertexArray(mesh.vertexArray.id());
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace Platform
