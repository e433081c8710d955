#pragma once
// OpenGL 3.3 core for the files of this folder; nothing outside src/platform/render includes it.
// The entry points come straight from libGL (glvnd), which dispatches to the current context
// whether SDL made it with GLX or EGL.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
