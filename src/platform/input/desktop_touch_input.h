#pragma once
// Plays the on-screen controls with a keyboard and mouse on a desktop: W A S D set the
// "Joystick" value, the mouse's motion while the cursor is locked moves the "Touchpad", and
// Shift, Space, C and E hold "Sprint", "Jump", "Crouch" and "Interact"; in a car W/S or the
// up/down arrows hold "Throttle"/"Brake", A/D or left/right "Left"/"Right", Space "Handbrake".
// The game makes it at start, so the player reads keys and fingers alike.
//
// The cursor locks (first-person look) on a left click that lands on no UI or on the look pad,
// while the look pad is what lies under the screen's centre. It unlocks on Escape, and as soon
// as something else covers the centre (a panel opens, the scene has no look pad), so that the
// player can click it. The mouse keeps working on the controls through UiInput, as a finger.
//
// It reads the Renderer's input state, and locks the cursor of the Renderer's window; with no
// Renderer (or a test's own state, see UseInputState) it reads that state and only tracks
// the lock. Make the Renderer first, then this system (it makes UiInput before itself), so
// all three take their turns in that order.

#include <array>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/input_state.h"

namespace Platform {

class DesktopTouchInput final : public EngineSystem {
 public:
  struct ButtonKey {
    std::string_view control;
    KeyCode key;
    KeyCode alternative;  // KeyCode::None when there is none
  };
  static constexpr std::array kButtonKeys{
      ButtonKey{"Sprint", KeyCode::LeftShift, KeyCode::RightShift},
      ButtonKey{"Jump", KeyCode::Space, KeyCode::None},
      ButtonKey{"Crouch", KeyCode::C, KeyCode::None},
      ButtonKey{"Interact", KeyCode::E, KeyCode::None},
      ButtonKey{"Torch", KeyCode::F, KeyCode::None},
      // Driving: only one of the on-foot and driving controls is on screen at a time.
      ButtonKey{"Throttle", KeyCode::W, KeyCode::UpArrow},
      ButtonKey{"Brake", KeyCode::S, KeyCode::DownArrow},
      ButtonKey{"Left", KeyCode::A, KeyCode::LeftArrow},
      ButtonKey{"Right", KeyCode::D, KeyCode::RightArrow},
      ButtonKey{"Handbrake", KeyCode::Space, KeyCode::None},
  };
  static constexpr std::string_view kJoystick = "Joystick";
  static constexpr std::string_view kTouchpad = "Touchpad";

  explicit DesktopTouchInput(Engine& engine);

  // The keyboard and mouse read this frame: the test's state, else the Renderer's; null
  // when there is neither.
  const InputState* input() const;
  // Reads `state` instead of the Renderer's (tests); null goes back to the Renderer's.
  void UseInputState(const InputState* state) { override_ = state; }

  bool cursorLocked() const { return cursorLocked_; }
  void SetCursorLocked(bool locked);
  // Off: the keyboard and mouse leave the controls alone (and held keys let go).
  bool enabled = true;

  void OnInput() override;

 private:
  void Apply(const InputState& input);
  void LetGo();
  // Whether a press at that point would land on the look pad.
  bool IsLookPadAt(glm::vec2 screenPoint) const;

  Engine& engine_;
  const InputState* override_ = nullptr;
  bool cursorLocked_ = false;
  bool driving_ = false;  // the last frame set the controls' desktop values
};

}  // namespace Platform
