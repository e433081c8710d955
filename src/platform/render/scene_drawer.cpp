/*
 * Draws shapes from a set of prebuilt meshes in up to three passes: a depth-only shadow map seen
 * from the directional light, then opaque shapes, then see-through ones from far to near. Meshes
 * and programs are made once, while the shadow map and world textures are made when first needed
 * and then kept. The caller must have bound and cleared the target and set the viewport. Drawing
 * one shape relies on state that the main pass sets up first: the program, the shared uniforms and
 * the active texture unit.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/assets/resources.h"
#include "platform/assets/texture.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/shape_mesh.h"

namespace Platform {

namespace {

// With the half width below, one texel covers 2 * 30 / 2048, about 0.029 metres. A wider square
// reaches further but gives coarser shadow edges.
constexpr int kShadowMapSize = 2048;
// The shadowed square around the camera, and the depth the light's view covers, in metres.
constexpr float kShadowHalfWidth = 30.0f;
// The eye sits in the middle of this depth, so casters up to 40 metres from it along the light's
// direction are captured on either side.
constexpr float kShadowDepth = 80.0f;

// The world position is passed on because the fragment shader needs it for local lights, fog and
// texture projection alike. Normals have their own matrix, since the model matrix would tilt them
// under uneven scaling.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
uniform mat4 shadowMatrix;
out vec3 worldNormal;
out vec3 worldPosition;
out vec4 shadowPosition;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldNormal = normalMatrix * normal;
  worldPosition = world.xyz;
  shadowPosition = shadowMatrix * world;
  gl_Position = viewProjection * world;
}
)";

// MAX_LIGHTS sizes the arrays that Draw fills with kMaxLocalLights entries, so change the two
// together. With ambient 0.2 and white light, a fully lit surface gets 0.2 + 0.8 = 1 and a
// shadowed one 0.2. Lit averages nine depth comparisons, so three blocked samples leave 6/9 of the
// light; points outside the map count as lit. The bias grows from 0.0015 to 0.0045 as the surface
// turns away, to stop it shadowing itself. A local light at half its range fades to 0.75 squared,
// about 0.56. A cone value below -1 means no cone.
constexpr const char* kFragmentShader = R"(#version 330 core
#define MAX_LIGHTS 8
in vec3 worldNormal;
in vec3 worldPosition;
in vec4 shadowPosition;
uniform vec4 color;
uniform vec3 towardsLight;
uniform vec3 directionalColor;
uniform float ambient;
uniform vec3 eye;
uniform vec3 fogColor;
uniform float fogDensity;
uniform int localCount;
uniform vec3 localPosition[MAX_LIGHTS];
uniform vec3 localColor[MAX_LIGHTS];
uniform float localRange[MAX_LIGHTS];
uniform vec3 localDirection[MAX_LIGHTS];
uniform vec2 localCone[MAX_LIGHTS];
uniform sampler2D albedo;
uniform bool textured;
uniform float textureScale;
uniform sampler2D shadowMap;
uniform bool shadowed;
out vec4 fragment;

// The picture projected along the three world axes, blended by how the surface faces them:
// boxes of any size get undistorted texels without texture coordinates.
vec3 Albedo(vec3 n) {
  if (!textured) return vec3(1.0);
  vec3 weight = abs(n);
  weight /= weight.x + weight.y + weight.z;
  vec3 p = worldPosition / textureScale;
  return texture(albedo, p.zy).rgb * weight.x + texture(albedo, p.xz).rgb * weight.y +
         texture(albedo, p.xy).rgb * weight.z;
}

float Lit(vec3 n) {
  if (!shadowed) return 1.0;
  vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - max(dot(n, towardsLight), 0.0));
  vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) {
      float nearest = texture(shadowMap, p.xy + vec2(x, y) * texel).r;
      lit += p.z - bias > nearest ? 0.0 : 1.0;
    }
  }
  return lit / 9.0;
}

void main() {
  vec3 n = normalize(worldNormal);
  float diffuse = max(dot(n, towardsLight), 0.0) * Lit(n);
  vec3 light = vec3(ambient) + (1.0 - ambient) * diffuse * directionalColor;
  for (int i = 0; i < localCount; ++i) {
    vec3 toLight = localPosition[i] - worldPosition;
    float distance = length(toLight);
    vec3 l = toLight / max(distance, 1e-4);
    float fade = clamp(1.0 - (distance * distance) / (localRange[i] * localRange[i]), 0.0, 1.0);
    float cone = 1.0;
    if (localCone[i].x >= -1.0) {
      cone = smoothstep(localCone[i].x, localCone[i].y, dot(-l, localDirection[i]));
    }
    light += localColor[i] * max(dot(n, l), 0.0) * fade * fade * cone;
  }
  vec3 shaded = color.rgb * Albedo(n) * light;
  float fog = 1.0;
  if (fogDensity > 0.0) {
    float depth = length(worldPosition - eye) * fogDensity;
    fog = exp(-depth * depth);
  }
  fragment = vec4(clamp(mix(fogColor, shaded, fog), 0.0, 1.0), clamp(color.a, 0.0, 1.0));
}
)";

// Uses attribute 0 only, so the same vertex arrays serve both programs; the normals are simply not
// read.
constexpr const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 light;
void main() { gl_Position = light * model * vec4(position, 1.0); }
)";

// Empty on purpose: the depth is written without any help from the shader, and the shadow
// framebuffer has no colour to fill.
constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

}  // namespace

// Either everything is built or an error comes back; both programs are linked before any mesh is
// made. Needs a current GL context.
Result<SceneDrawer> SceneDrawer::Create() {
  auto program = LinkProgram(kVertexShader, kFragmentShader, "shape");
  if (!program.ok()) return Error{program.error()};
  auto depth = LinkProgram(kDepthVertexShader, kDepthFragmentShader, "shadow depth");
  if (!depth.ok()) return Error{depth.error()};
  SceneDrawer drawer;
  drawer.program_ = std::move(program).value();
  drawer.depthProgram_ = std::move(depth).value();
  const GLuint id = drawer.program_.id();
  const auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
  Uniforms& u = drawer.uniforms_;
  u.model = at("model");
  u.viewProjection = at("viewProjection");
  u.normalMatrix = at("normalMatrix");
  u.color = at("color");
  u.towardsLight = at("towardsLight");
  u.directionalColor = at("directionalColor");
  u.ambient = at("ambient");
  u.eye = at("eye");
  u.fogColor = at("fogColor");
  u.fogDensity = at("fogDensity");
  u.localCount = at("localCount");
  // For an array uniform the plain name gives the location of its first element, which lets Draw
  // upload the whole array with one call.
  u.localPosition = at("localPosition");
  u.localColor = at("localColor");
  u.localRange = at("localRange");
  u.localDirection = at("localDirection");
  u.localCone = at("localCone");
  u.albedo = at("albedo");
  u.textured = at("textured");
  u.textureScale = at("textureScale");
  u.shadowMap = at("shadowMap");
  u.shadowMatrix = at("shadowMatrix");
  u.shadowed = at("shadowed");
  drawer.depthModel_ = glGetUniformLocation(drawer.depthProgram_.id(), "model");
  drawer.depthLight_ = glGetUniformLocation(drawer.depthProgram_.id(), "light");

  // The numeric value of a ShapeType is its index in meshes_. Drawing uses the same rule, so the
  // enum's values must run from 0 without gaps.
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
    // The vertex array remembers its index buffer, so this must be bound while the vertex array
    // is. Drawing later binds the vertex array alone.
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

// Returns the GL texture for a resource path, loading it on first use and keeping it under that
// path afterwards. A result of 0 means that the picture could not be loaded, and DrawShape then
// uses the plain colour. Binds to whichever texture unit is active, which Draw has set to unit 0.
GLuint SceneDrawer::WorldTexture(const std::string& path) {
  if (auto found = textures_.find(path); found != textures_.end()) return found->second.id();
  GlTexture texture;
  if (std::shared_ptr<const Texture> picture = Resources::LoadTexture(path)) {
    texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->rgba.data());
    // The minifying filter below reads mipmaps; without them the texture would be incomplete and
    // could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shader derives texture coordinates from world positions, which run far beyond 0..1, so
    // the picture has to tile.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  } else {
    LogWarning("Render: no texture " + path + ".png: the shape is drawn in its colour alone.");
  }
  // Read before the move below, which hands the texture object over to the map.
  const GLuint id = texture.id();
  textures_.emplace(path, std::move(texture));  // a failure is remembered, logged once
  return id;
}

// Renders the casters' depth as seen from the light into shadowTexture_, for the main pass to
// sample. Framebuffer, viewport and scissor are put back at the end. Program, culling and depth
// settings are not, so Draw sets what it needs of them after this call.
void SceneDrawer::DrawShadowMap(const std::vector<const ShapeRenderer*>& casters,
                                const glm::mat4& light) {
  // The frame's own target, to go back to (asked before making the map binds its own).
  GLint previousFramebuffer = 0;
  GLint viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The map is made on the first shadowed draw and reused from then on, so scenes without shadows
  // never allocate it.
  if (shadowFramebuffer_.id() == 0) {
    shadowTexture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // The shader compares each stored depth by itself and averages the results. Blending the
    // depths first would give values that belong to no surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    shadowFramebuffer_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_.id(),
                           0);
    // There is no colour attachment, and OpenGL 3.3 treats the framebuffer as incomplete unless
    // its draw and read buffers are set to none.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.id());
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);  // the whole map is cleared and drawn, whatever clip the UI left
  // glClear obeys the depth mask, so writes must be on before the clear, not just before the
  // drawing.
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);  // thin walls and planes cast from either side
  glUseProgram(depthProgram_.id());
  glUniformMatrix4fv(depthLight_, 1, GL_FALSE, glm::value_ptr(light));
  for (const ShapeRenderer* shape : casters) {
    const auto index = static_cast<std::size_t>(shape->shape);
    // A shape value without a mesh is skipped, as DrawShape does, so it neither shows nor casts.
    if (index >= meshes_.size()) continue;
    const glm::mat4 model = shape->transform().localToWorldMatrix();
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(model));
    glBindVertexArray(meshes_[index].vertexArray.id());
    glDrawElements(GL_TRIANGLES, meshes_[index].indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void SceneDrawer::Draw(const Camera& camera, const std::vector<ShapeRenderer*>& shapes,
                       const Lighting& lighting) {
  Draw(camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.transform().position(),
       shapes, lighting);
}

// Draws one view into the bound framebuffer. Shape pointers must not be null, and
// lighting.direction must not be zero, because normalising it would divide by zero. On return,
// depth writes are on, while depth testing, culling, the program and the texture bindings are off.
// Blending stays enabled.
void SceneDrawer::Draw(const glm::mat4& viewProjection, const glm::vec3& eye,
                       const std::vector<ShapeRenderer*>& shapes, const Lighting& lighting,
                       bool cullBackFaces) {
  std::vector<const ShapeRenderer*> opaque;
  std::vector<std::pair<float, const ShapeRenderer*>> blended;
  for (const ShapeRenderer* shape : shapes) {
    // Alpha decides the pass: 1 or more is opaque, anything between 0 and 1 is blended, and 0 or
    // less is not drawn at all.
    if (shape->color.w >= 1.0f) {
      opaque.push_back(shape);
    } else if (shape->color.w > 0.0f) {
      // Squared distance is enough for ordering and saves a root: shapes 5 and 3 away score 25 and
      // 9, so the farther one is drawn first. It is measured to the shape's position, not to its
      // nearest surface.
      const glm::vec3 offset = shape->transform().position() - eye;
      blended.emplace_back(glm::dot(offset, offset), shape);
    }
  }
  std::sort(blended.begin(), blended.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  // The lighting holds the way the light travels, while the shader's dot products need the way
  // back to it.
  const glm::vec3 towardsLight = -glm::normalize(lighting.direction);
  // Both the scene's light and the quality level have to allow shadows.
  const bool shadowed = lighting.shadows && lighting.detail.shadows;
  glm::mat4 shadowMatrix(1.0f);
  // When skipped, the matrix stays the identity and has no effect, because the shader's Lit
  // returns 1 before using it.
  if (shadowed) {
    // A square of the ground around the camera seen from the light, snapped to whole texels so
    // shadow edges do not crawl as the camera moves.
    const glm::vec3 up = std::abs(towardsLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Steps back half the depth towards the light, so the eye ends up 40 metres in front of the
    // light's camera. The up vector switches to z for a nearly vertical light, since lookAt cannot
    // build its axes when up is parallel to the viewing direction.
    glm::mat4 view = glm::lookAt(eye + towardsLight * (kShadowDepth / 2), eye, up);
    const float texel = 2.0f * kShadowHalfWidth / kShadowMapSize;
    const glm::vec2 origin(view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Finds the small shift that puts the world origin on a texel boundary. An origin at 1.0 is
    // 34.13 texels, rounds to 34 texels or 0.9961, and gives a shift of -0.0039. Fixed geometry
    // then falls on the same texels while the eye moves.
    const glm::vec2 snap = glm::round(origin / texel) * texel - origin;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * view;
    const glm::mat4 projection = glm::ortho(-kShadowHalfWidth, kShadowHalfWidth, -kShadowHalfWidth,
                                            kShadowHalfWidth, 0.0f, kShadowDepth);
    shadowMatrix = projection * view;
    // Only opaque shapes are passed, so see-through ones receive shadows but cast none. This must
    // run before the main program is chosen, because it selects its own.
    DrawShadowMap(opaque, shadowMatrix);
  }

  glUseProgram(program_.id());
  const Uniforms& u = uniforms_;
  glUniform3fv(u.towardsLight, 1, glm::value_ptr(towardsLight));
  glUniform3fv(u.directionalColor, 1, glm::value_ptr(lighting.directionalColor));
  glUniform1f(u.ambient, lighting.ambient);
  glUniform3fv(u.eye, 1, glm::value_ptr(eye));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(lighting.fogColor));
  glUniform1f(u.fogDensity, lighting.fogDensity);
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  glUniform1i(u.shadowed, shadowed ? 1 : 0);
  glUniform1i(u.albedo, 0);
  glUniform1i(u.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture_.id() : 0);
  // Unit 0 has to be active again, since WorldTexture and DrawShape bind their pictures without
  // choosing a unit.
  glActiveTexture(GL_TEXTURE0);

  // The smallest of three limits wins: with 12 lights and a detail limit of 4, at most 4 are used.
  // Taking them from the front keeps the ones FrameLighting ranked nearest.
  const int count = std::min({static_cast<int>(lighting.localLights.size()),
                              lighting.detail.localLights, kMaxLocalLights});
  // Zero-filled because the uploads below send the full arrays; the shader stops at localCount and
  // ignores the rest.
  std::array<glm::vec3, kMaxLocalLights> positions{}, colors{}, directions{};
  std::array<float, kMaxLocalLights> ranges{};
  std::array<glm::vec2, kMaxLocalLights> cones{};
  for (int i = 0; i < count; ++i) {
    const LocalLight& light = lighting.localLights[static_cast<std::size_t>(i)];
    positions[i] = light.position;
    colors[i] = light.color;
    directions[i] = light.direction;
    // The shader divides by the range squared, so zero must not get through, whoever filled in the
    // lighting.
    ranges[i] = std::max(light.range, 0.01f);
    cones[i] = {light.cosOuter, light.cosInner};
  }
  glUniform1i(u.localCount, count);
  glUniform3fv(u.localPosition, kMaxLocalLights, glm::value_ptr(positions[0]));
  glUniform3fv(u.localColor, kMaxLocalLights, glm::value_ptr(colors[0]));
  glUniform3fv(u.localDirection, kMaxLocalLights, glm::value_ptr(directions[0]));
  glUniform1fv(u.localRange, kMaxLocalLights, ranges.data());
  glUniform2fv(u.localCone, kMaxLocalLights, glm::value_ptr(cones[0]));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Back faces are culled; DrawShape sets which winding faces the camera.
  if (cullBackFaces) glEnable(GL_CULL_FACE);
  // If cullBackFaces is false, culling is merely not switched on; that works because earlier
  // passes and the end of this method leave it off.
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Opaque shapes go first so that their depth is in place to hide the blended ones behind them.
  for (const ShapeRenderer* shape : opaque) DrawShape(*shape, lighting);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended shapes are still tested against the opaque depth but write none, so one see-through
  // shape cannot cut away another that overlaps it.
  glDepthMask(GL_FALSE);
  for (const auto& [distance, shape] : blended) DrawShape(*shape, lighting);

  // Depth writes must be on again, or the next depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Restores GL's default winding, which DrawShape changes from shape to shape.
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Expects Draw to have the main program in use, the shared uniforms set and unit 0 active; it sets
// only what differs between shapes.
void SceneDrawer::DrawShape(const ShapeRenderer& shape, const Lighting& lighting) {
  const auto index = static_cast<std::size_t>(shape.shape);
  if (index >= meshes_.size()) return;
  const glm::mat4 model = shape.transform().localToWorldMatrix();
  // The sign tells whether the scale mirrors the shape: (2, 1, 1) gives 2 and (-1, 1, 1) gives -1,
  // while two mirrored axes cancel out to a positive value. Zero also has to be caught because the
  // matrix is inverted below.
  const float determinant = glm::determinant(glm::mat3(model));
  if (determinant == 0.0f) return;  // scaled flat to nothing
  // The view flips z (the scene counts +z forward), which turns outside faces clockwise on
  // screen; a mirroring scale turns them back.
  glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
  // The inverse transpose keeps normals at right angles to a stretched surface. Under scale (2, 1,
  // 1), normal (1, 1, 0) becomes (0.5, 1, 0) and the tangent (1, -1, 0) becomes (2, -1, 0); their
  // dot product is still 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const Uniforms& u = uniforms_;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(u.color, 1, glm::value_ptr(shape.color));
  // Ends up as 0 when the quality level turns textures off, when no texture is named or when
  // loading failed. The shader then multiplies the colour by plain white.
  const GLuint texture =
      lighting.detail.textures && !shape.texture.empty() ? WorldTexture(shape.texture) : 0;
  glUniform1i(u.textured, texture != 0 ? 1 : 0);
  // World positions are divided by this, so a scale of 2 repeats the picture every 2 units. The
  // lower limit prevents a division by zero.
  glUniform1f(u.textureScale, std::max(shape.textureScale, 0.01f));
  glBindTexture(GL_TEXTURE_2D, texture);
  const Mesh& mesh = meshes_[index];
  glBindVertexArray(mesh.vertexArray.id());
  // The null pointer is an offset of zero into the index buffer that the vertex array remembers.
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace Platform
