#pragma once
// Finds the on-screen controls by name: the name of the object that carries the control
// ("Joystick", "Touchpad", "Sprint", ...). Only active, enabled controls are found; null when
// there is none of that name.

#include <string_view>

namespace Platform {

class Engine;
class TouchButton;
class TouchJoystick;
class TouchPad;

class TouchControls {
 public:
  static TouchJoystick* Joystick(const Engine& engine, std::string_view name);
  static TouchPad* Pad(const Engine& engine, std::string_view name);
  static TouchButton* Button(const Engine& engine, std::string_view name);
};

}  // namespace Platform
