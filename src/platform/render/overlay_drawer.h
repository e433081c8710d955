#pragma once
// Draws the overlay's queued triangles over the frame, batch by batch, blended by alpha.

#include <glm/glm.hpp>

#include "platform/base/result.h"
#include "platform/render/gl_objects.h"
#include "platform/render/overlay.h"
#include "platform/render/texture_cache.h"

namespace Platform {

class OverlayDrawer {
 public:
  // Needs the GL context; the error says which shader failed.
  static Result<OverlayDrawer> Create();

  void Draw(const Overlay& overlay, glm::ivec2 screenPixels);
  TextureCache& textures() { return textures_; }

 private:
  OverlayDrawer() = default;

  GlProgram program_;
  GLint screenLocation_ = -1;
  GLint pictureLocation_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  TextureCache textures_;
};

}  // namespace Platform
