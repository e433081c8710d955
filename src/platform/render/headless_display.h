#pragma once
// The backend that needs no screen: SDL's "offscreen" video driver gives an OpenGL context
// through EGL (Mesa's llvmpipe when there is no GPU), with no X server or Wayland compositor.
// Fixed size, no events. Tests, --headless runs and screenshots on servers use it.

#include <memory>

#include "platform/base/result.h"
#include "platform/render/display.h"

namespace Platform {

class SdlGlSurface;

class HeadlessDisplay final : public Display {
 public:
  // The error says why no offscreen context could be made (e.g. Mesa's EGL is missing).
  static Result<std::unique_ptr<HeadlessDisplay>> Open(int width = 1280, int height = 720);
  ~HeadlessDisplay() override;

  glm::ivec2 size() const override { return size_; }
  bool isHeadless() const override { return true; }
  void Describe(DisplayState& state) const override;
  bool PumpEvents(InputState& input) override;
  void Present(const FrameTarget& frame) override;

 private:
  HeadlessDisplay(std::unique_ptr<SdlGlSurface> surface, glm::ivec2 size);
  std::unique_ptr<SdlGlSurface> surface_;
  glm::ivec2 size_;
};

}  // namespace Platform
