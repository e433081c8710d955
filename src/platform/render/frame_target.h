#pragma once
// The framebuffer every frame is drawn into (colour and depth, the display's size). It keeps
// the finished frame after it is shown, so screenshots and tests can read it back at any time
// until the next frame is drawn.

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/gl_objects.h"

namespace Platform {

class FrameTarget {
 public:
  // Makes the attachments fit `size` (pixels); does nothing when they already do.
  void Resize(glm::ivec2 size);
  glm::ivec2 size() const { return size_; }
  // Draws go here from now on, with the viewport covering the whole frame.
  void Bind() const;
  // The frame as RGBA, rows from the top.
  Bitmap Read() const;
  // Copies the frame into the current window's back buffer.
  void CopyToWindow(glm::ivec2 windowPixels) const;

 private:
  glm::ivec2 size_{0, 0};
  GlFramebuffer framebuffer_;
  GlRenderbuffer colour_;
  GlRenderbuffer depth_;
};

}  // namespace Platform
