/*
 * Adapts an SDL window with a GL surface to the Display interface. Open creates the surface first
 * and only then starts text input, which the destructor stops again. Each frame PumpEvents feeds
 * SDL's events into the input state, and Present copies the finished frame and swaps the buffers.
 */
#include "platform/render/window.h"

#include "platform/render/frame_target.h"
#include "platform/render/sdl_events.h"
#include "platform/render/sdl_gl_surface.h"

namespace Platform {

Result<std::unique_ptr<Window>> Window::Open(const WindowSettings& settings) {
  SdlGlSurfaceRequest request;
  request.title = settings.title;
  request.size = {settings.width, settings.height};
  request.resizable = settings.resizable;
  request.vsync = settings.vsync;
  request.videoDriver = settings.videoDriver;
  // Only the default driver demands a screen; a driver named by the caller may run without one.
  request.needsScreen = settings.videoDriver == nullptr;
  auto surface = SdlGlSurface::Open(request);
  if (!surface.ok()) {
    return Error{"Cannot open a window: " + surface.error() +
                 ". Run with --headless to play without one."};
  }
  SDL_StartTextInput();
  return std::unique_ptr<Window>(new Window(std::move(surface).value()));
}

Window::Window(std::unique_ptr<SdlGlSurface> surface) : surface_(std::move(surface)) {}

Window::~Window() {
  // Runs before surface_ is destroyed, since members go after the destructor's body.
  SDL_StopTextInput();
}

glm::ivec2 Window::size() const {
  return surface_->drawableSize();
}

void Window::Describe(DisplayState& state) const {
  const glm::ivec2 pixels = size();
  state.width = pixels.x;
  state.height = pixels.y;
  // A negative index means failure. Each value below is written only if its query succeeds with a
  // positive number; otherwise the state keeps what the caller put there.
  const int screen = SDL_GetWindowDisplayIndex(surface_->window());
  float diagonalDpi = 0;
  if (screen >= 0 && SDL_GetDisplayDPI(screen, &diagonalDpi, nullptr, nullptr) == 0 &&
      diagonalDpi > 0) {
    state.dpi = diagonalDpi;
  }
  SDL_DisplayMode mode{};
  if (screen >= 0 && SDL_GetCurrentDisplayMode(screen, &mode) == 0 && mode.refresh_rate > 0) {
    state.refreshRateNumerator = mode.refresh_rate;
    state.refreshRateDenominator = 1;
  }
}

bool Window::PumpEvents(InputState& input) {
  const glm::vec2 points = surface_->windowSize();
  const glm::vec2 pixels = size();
  PointerMapping mapping;
  // On a high-density screen 2560 pixels over 1280 points give 2. A zero-sized window keeps the
  // mapping's default instead of dividing by zero.
  if (points.x > 0 && points.y > 0) mapping.pixelsPerPoint = pixels / points;
  mapping.screenHeight = pixels.y;
  // ApplySdlEvent stands left of the ||, so events queued after a quit are still applied.
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) quit = ApplySdlEvent(event, input, mapping) || quit;
  input.SetCursorLocked(cursorLocked_);
  return quit;
}

void Window::Present(const FrameTarget& frame) {
  frame.CopyToWindow(size());
  SDL_GL_SwapWindow(surface_->window());
}

void Window::SetCursorLocked(bool locked) {
  cursorLocked_ = locked;
  // Drivers without relative motion (the offscreen one) still report motion; the lock stands.
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace Platform
