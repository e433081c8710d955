#pragma once
// Tests that draw run as on a machine with no display.

#include <dlfcn.h>

#include <cstdlib>

namespace Platform::Testing {

// SDL loads Mesa's EGL and its software driver when a display opens and unloads them when it
// closes. Keeping them loaded for the whole test program lets their process-wide state stay
// reachable (and named) for LeakSanitizer instead of showing as leaks of unknown modules.
inline void KeepGlLibrariesLoaded() {
  static const bool pinned = [] {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // absent ones are fine
    }
    return true;
  }();
  (void)pinned;
}

inline void UseNoDisplayEnvironment() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  KeepGlLibrariesLoaded();
}

}  // namespace Platform::Testing
