/*
 * Keeps a frame in an offscreen framebuffer with an RGBA8 colour buffer and a combined depth and
 * stencil buffer. Resize has to run first: until then the framebuffer's id is 0, which OpenGL
 * takes as the default framebuffer. Drawing follows Bind, and the result leaves through Read or
 * CopyToWindow. Resize, when it rebuilds, and CopyToWindow leave the default framebuffer bound, so
 * Bind is needed again before drawing into the frame.
 */
#include "platform/render/frame_target.h"

#include <cstring>

namespace Platform {

void FrameTarget::Resize(glm::ivec2 size) {
  // A side of zero or less, as a minimised window may report, becomes 1 so that the attachments
  // have storage.
  size = glm::max(size, glm::ivec2(1, 1));
  if (size == size_ && framebuffer_.id() != 0) return;
  size_ = size;
  // Assigning the new owners deletes the old objects, so the previous frame's picture is lost on a
  // change of size.
  framebuffer_ = MakeFramebuffer();
  colour_ = MakeRenderbuffer();
  depth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, colour_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depth_.id());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_.x, size_.y);
}

Bitmap FrameTarget::Read() const {
  Bitmap image;
  image.width = size_.x;
  image.height = size_.y;
  const std::size_t rowBytes = static_cast<std::size_t>(size_.x) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * size_.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL counts rows from the bottom; images count them from the top.
  image.rgba.resize(bottomUp.size());
  // With three rows, image row 0 comes from GL row 2, row 1 from 1 and row 2 from 0.
  for (int row = 0; row < size_.y; ++row) {
    std::memcpy(image.rgba.data() + rowBytes * row,
                bottomUp.data() + rowBytes * (size_.y - 1 - row), rowBytes);
  }
  return image;
}

void FrameTarget::CopyToWindow(glm::ivec2 windowPixels) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Linear filtering smooths the picture if the window's size differs from the frame's; OpenGL
  // permits it for colour only, not for depth or stencil.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowPixels.x, windowPixels.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Platform
