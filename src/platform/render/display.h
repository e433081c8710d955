#pragma once
// Where the renderer's frames go: a window on the desktop or a headless offscreen surface. Both
// hold the OpenGL context the renderer draws with, and both are opened through SDL (one video
// driver per process: open one display at a time).

#include <glm/glm.hpp>

#include "platform/core/time.h"
#include "platform/input/input_state.h"

namespace Platform {

class FrameTarget;

class Display {
 public:
  virtual ~Display() = default;

  // Size of the drawing area in pixels (on high-density screens more than the window's points).
  virtual glm::ivec2 size() const = 0;
  // True for the offscreen backend: no window, no events, frames only read back.
  virtual bool isHeadless() const = 0;
  // Copies size, dots per inch and refresh rate into the engine's display state.
  virtual void Describe(DisplayState& state) const = 0;
  // Reads the events that arrived since the last call into `input` (which the caller has
  // begun a frame on). Returns true when the user asked to quit (closed the window).
  virtual bool PumpEvents(InputState& input) = 0;
  // Shows a finished frame.
  virtual void Present(const FrameTarget& frame) = 0;
};

}  // namespace Platform
