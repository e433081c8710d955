/*
 * Uploads all of the overlay's vertices in one go, then issues one draw call per batch, so that
 * only the clip rectangle and the bound picture change between calls. The program and vertex
 * layout are built once, and each frame refills the same buffer object. Batches are drawn in the
 * order they were queued with depth testing off, which is what puts later drawing on top. Scissor,
 * blending and bindings are reset at the end, so later passes do not inherit them.
 */
#include "platform/render/overlay_drawer.h"

#include <cmath>
#include <cstddef>

namespace Platform {

namespace {

// Maps screen pixels to clip space, where both axes run from -1 to 1: on a screen 800 wide, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 pictureUv;
out vec4 tint;
void main() {
  pictureUv = uv;
  tint = color;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 pictureUv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragment;
void main() {
  fragment = clamp(texture(picture, pictureUv) * tint, 0.0, 1.0);
}
)";

}  // namespace

Result<OverlayDrawer> OverlayDrawer::Create() {
  auto program = LinkProgram(kVertexShader, kFragmentShader, "overlay");
  if (!program.ok()) return Error{program.error()};
  OverlayDrawer drawer;
  drawer.program_ = std::move(program).value();
  drawer.screenLocation_ = glGetUniformLocation(drawer.program_.id(), "screen");
  drawer.pictureLocation_ = glGetUniformLocation(drawer.program_.id(), "picture");
  drawer.vertexArray_ = MakeVertexArray();
  drawer.vertices_ = MakeBuffer();
  glBindVertexArray(drawer.vertexArray_.id());
  // Each attribute pointer records the buffer bound at the time of its call, so this binding has
  // to come before them.
  glBindBuffer(GL_ARRAY_BUFFER, drawer.vertices_.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);
  return drawer;
}

void OverlayDrawer::Draw(const Overlay& overlay, glm::ivec2 screenPixels) {
  // Comes before the empty check so that the cache gets its turn even in frames where nothing is
  // queued.
  textures_.DropUnused();
  if (overlay.batches().empty()) return;
  const auto& vertices = overlay.vertices();
  glUseProgram(program_.id());
  glUniform2f(screenLocation_, static_cast<float>(screenPixels.x),
              static_cast<float>(screenPixels.y));
  glUniform1i(pictureLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  // Replaces the whole store each frame; firstVertex in each batch counts from the start of this
  // upload.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by alpha; the frame's alpha stays opaque so screenshots are too.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const OverlayBatch& batch : overlay.batches()) {
    if (batch.clip) {
      const ScreenRect& c = *batch.clip;
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so that partly covered edge pixels still show: x from 10.4 to 20.2 gives
      // left 10 and width 21 - 10 = 11.
      const int left = static_cast<int>(std::floor(c.x));
      const int bottom = static_cast<int>(std::floor(c.y));
      glScissor(left, bottom, static_cast<int>(std::ceil(c.xMax())) - left,
                static_cast<int>(std::ceil(c.yMax())) - bottom);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                 static_cast<GLsizei>(batch.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace Platform
