#pragma once
// The controls an input action can bind to, named by path as in design data:
//   <Touch>/Name         the on-screen control of that name (stick, pad: 2-vector; button)
//   <Keyboard>/w         a key: a-z, 0-9, space, enter, escape, tab, backspace, leftShift,
//                        rightShift, leftCtrl, rightCtrl, leftAlt, rightAlt, the arrows
//                        (upArrow, ...), f1-f12
//   <Mouse>/delta        motion this frame (pixels); also position, scroll, leftButton,
//                        rightButton, middleButton
//   <Gamepad>/leftStick  gamepad controls are known names but no gamepad is read: they are 0
// An empty path binds nothing.

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/base/result.h"
#include "platform/input/input_state.h"

namespace Platform {

class Engine;

struct InputControlPath {
  enum class Device { None, Touch, Keyboard, Mouse, Gamepad };
  enum class MouseControl { Delta, Position, Scroll, LeftButton, RightButton, MiddleButton };

  Device device = Device::None;
  std::string control;  // the touch control's name
  KeyCode key = KeyCode::None;
  MouseControl mouse = MouseControl::Delta;

  // Fails with "unknown control path '<path>'" and why.
  static Result<InputControlPath> Parse(std::string_view path);

  // The control's value now: a 2-vector; buttons and keys read (1, 0) when down.
  // `input` is the keyboard and mouse (null: they read 0).
  glm::vec2 Read(const Engine& engine, const InputState* input) const;
};

}  // namespace Platform
