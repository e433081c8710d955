#pragma once
// Turns SDL events into the engine's input state. Internal to src/platform/render.

#include <SDL.h>

#include <glm/glm.hpp>

#include "platform/input/input_state.h"

namespace Platform {

// How window points map to the screen pixels the game counts in (origin bottom left, y up).
struct PointerMapping {
  glm::vec2 pixelsPerPoint{1, 1};
  float screenHeight = 0;  // pixels

  glm::vec2 ToScreen(float x, float y) const {
    return {x * pixelsPerPoint.x, screenHeight - y * pixelsPerPoint.y};
  }
};

// Our key for an SDL key; KeyCode::None for keys the game has no name for.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

// Applies one event to `input`. Returns true when the event asks the game to quit.
bool ApplySdlEvent(const SDL_Event& event, InputState& input, const PointerMapping& mapping);

}  // namespace Platform
