#pragma once
// The desktop backend: a window from SDL's normal video driver (X11 or Wayland) with an OpenGL
// context, vsync and the keyboard and mouse.

#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/render/display.h"

namespace Platform {

class SdlGlSurface;

struct WindowSettings {
  std::string title = "Thief";
  int width = 1280;  // window points
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  // SDL's video driver; null takes the desktop's and fails without one. Tests pass "offscreen"
  // to get a real window's event path on a machine with no screen.
  const char* videoDriver = nullptr;
};

class Window final : public Display {
 public:
  // Fails with a message saying why (typically that no display is available), so the caller
  // can say so and fall back to a HeadlessDisplay.
  static Result<std::unique_ptr<Window>> Open(const WindowSettings& settings = {});
  ~Window() override;

  glm::ivec2 size() const override;
  bool isHeadless() const override { return false; }
  void Describe(DisplayState& state) const override;
  bool PumpEvents(InputState& input) override;
  void Present(const FrameTarget& frame) override;

  // Hides the cursor and reports only motion (first-person look with the mouse). Each frame's
  // input state says whether it is locked.
  void SetCursorLocked(bool locked);
  bool cursorLocked() const { return cursorLocked_; }

 private:
  explicit Window(std::unique_ptr<SdlGlSurface> surface);
  std::unique_ptr<SdlGlSurface> surface_;
  bool cursorLocked_ = false;
};

}  // namespace Platform
