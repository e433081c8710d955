#include "platform/render/sdl_gl_surface.h"

namespace Platform {

Result<std::unique_ptr<SdlGlSurface>> SdlGlSurface::Open(const SdlGlSurfaceRequest& request) {
  std::unique_ptr<SdlGlSurface> surface(new SdlGlSurface());
  SDL_SetMainReady();
  // The driver is a process-wide choice: force it for this start only, so that a later
  // window can still use the desktop's driver.
  if (request.videoDriver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, request.videoDriver, SDL_HINT_OVERRIDE);
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (request.videoDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    return Error{std::string("no display is available (SDL: ") + SDL_GetError() + ")"};
  }
  surface->videoStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (request.needsScreen && (driver == "offscreen" || driver == "dummy")) {
    return Error{"no display is available (SDL found no desktop, only its " + driver + " driver)"};
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn into the renderer's own framebuffer; the window's needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (request.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
  surface->window_ =
      SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       request.size.x, request.size.y, flags);
  if (!surface->window_) {
    return Error{std::string("the window could not be created (SDL: ") + SDL_GetError() + ")"};
  }
  surface->context_ = SDL_GL_CreateContext(surface->window_);
  if (!surface->context_) {
    return Error{std::string("no OpenGL 3.3 context is available (SDL: ") + SDL_GetError() + ")"};
  }
  // Without vsync support the window still works; frames are just not paced by the screen.
  SDL_GL_SetSwapInterval(request.vsync ? 1 : 0);
  return surface;
}

SdlGlSurface::~SdlGlSurface() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlSurface::drawableSize() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 SdlGlSurface::windowSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

}  // namespace Platform
