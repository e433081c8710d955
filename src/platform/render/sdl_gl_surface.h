#pragma once
// SDL's video subsystem, one SDL window and its OpenGL 3.3 core context: what both display
// backends stand on. Internal to src/platform/render.

#include <SDL.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/base/result.h"

namespace Platform {

struct SdlGlSurfaceRequest {
  const char* videoDriver = nullptr;  // "offscreen" for headless; nullptr lets SDL choose
  // Refuse SDL's screenless drivers, which it falls back to when no desktop answers.
  bool needsScreen = false;
  std::string title;
  glm::ivec2 size{1280, 720};  // in window points
  bool hidden = false;
  bool resizable = false;
  bool vsync = false;
};

class SdlGlSurface {
 public:
  // The error says what failed, with SDL's reason.
  static Result<std::unique_ptr<SdlGlSurface>> Open(const SdlGlSurfaceRequest& request);
  ~SdlGlSurface();
  SdlGlSurface(const SdlGlSurface&) = delete;
  SdlGlSurface& operator=(const SdlGlSurface&) = delete;

  SDL_Window* window() const { return window_; }
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;

 private:
  SdlGlSurface() = default;

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace Platform
