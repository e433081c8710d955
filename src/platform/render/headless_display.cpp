#include "platform/render/headless_display.h"

#include <string>

#include "platform/render/sdl_gl_surface.h"

namespace Platform {

Result<std::unique_ptr<HeadlessDisplay>> HeadlessDisplay::Open(int width, int height) {
  if (width <= 0 || height <= 0) {
    return Error{"Cannot open a headless display of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels: both sides must be positive"};
  }
  SdlGlSurfaceRequest request;
  request.videoDriver = "offscreen";
  request.title = "headless";
  // The surface itself is never shown; frames live in the renderer's framebuffer.
  request.size = {1, 1};
  request.hidden = true;
  auto surface = SdlGlSurface::Open(request);
  if (!surface.ok()) {
    return Error{"Cannot open a headless display: " + surface.error() +
                 ". Install Mesa's EGL (libegl1, libegl-mesa0, libgl1-mesa-dri)."};
  }
  return std::unique_ptr<HeadlessDisplay>(
      new HeadlessDisplay(std::move(surface).value(), {width, height}));
}

HeadlessDisplay::HeadlessDisplay(std::unique_ptr<SdlGlSurface> surface, glm::ivec2 size)
    : surface_(std::move(surface)), size_(size) {}

HeadlessDisplay::~HeadlessDisplay() = default;

void HeadlessDisplay::Describe(DisplayState& state) const {
  state.width = size_.x;
  state.height = size_.y;
}

bool HeadlessDisplay::PumpEvents(InputState&) {
  // Nothing arrives from a user; drop what SDL queued about its own hidden window.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return false;
}

void HeadlessDisplay::Present(const FrameTarget&) {
  // Nobody looks at an offscreen surface: the frame stays in the frame target to be read.
}

}  // namespace Platform
