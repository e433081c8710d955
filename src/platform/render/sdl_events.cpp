/*
 * Feeds SDL events one at a time into the shared input state. Keys and mouse buttons are first
 * translated to the engine's codes, while pointer positions and movements are scaled from window
 * points to pixels with y turned upwards. Only a quit request makes the result true; other events,
 * including ones ignored here, return false.
 */
#include "platform/render/sdl_events.h"

namespace Platform {

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
  // Letters, digits and the ASCII control keys share their numbers with our key codes.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
    return static_cast<KeyCode>(key);
  }
  // Relies on F1 to F12 being consecutive in both enumerations: SDLK_F5 lies 4 past SDLK_F1, so it
  // becomes KeyCode::F1 + 4.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    // Both Enter keys give one code, so the game cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // a phone's back button reads as Escape
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    default:
      return KeyCode::None;
  }
}

namespace {

// On false `out` keeps its old value, so callers must test the result before using it; side
// buttons end up there.
bool ToMouseButton(Uint8 sdlButton, MouseButton& out) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ApplySdlEvent(const SDL_Event& event, InputState& input, const PointerMapping& mapping) {
  MouseButton button{};
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
      // A held key makes SDL send repeated key-down events; only the first counts as a press.
      if (event.key.repeat == 0) input.PressKey(KeyCodeFromSdl(event.key.keysym.sym));
      return false;
    case SDL_KEYUP:
      input.ReleaseKey(KeyCodeFromSdl(event.key.keysym.sym));
      return false;
    case SDL_TEXTINPUT:
      input.AddText(event.text.text);
      return false;
    case SDL_MOUSEMOTION: {
      // A movement is a difference, so it is scaled and its y negated, but screenHeight plays no
      // part. At 2 pixels per point, a move of (3, 4) points becomes (6, -8) pixels.
      const glm::vec2 delta{event.motion.xrel * mapping.pixelsPerPoint.x,
                            -event.motion.yrel * mapping.pixelsPerPoint.y};
      input.MoveMouse(
          mapping.ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
          delta);
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (ToMouseButton(event.button.button, button)) input.PressMouseButton(button);
      return false;
    case SDL_MOUSEBUTTONUP:
      if (ToMouseButton(event.button.button, button)) input.ReleaseMouseButton(button);
      return false;
    case SDL_MOUSEWHEEL: {
      // The precise values keep the fractions of a step that smooth wheels and touchpads report.
      glm::vec2 steps{event.wheel.preciseX, event.wheel.preciseY};
      // SDL marks reversed ("natural") scrolling as flipped; negating both axes restores the usual
      // direction.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      input.Scroll(steps);
      return false;
    }
    case SDL_WINDOWEVENT:
      // Keys let go while another window has focus would otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
      return false;
    default:
      return false;
  }
}

}  // namespace Platform
