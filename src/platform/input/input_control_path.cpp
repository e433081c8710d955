/*
 * Turns a control's path into a device and control once, then reads that control's value whenever
 * asked. Parse does all the matching of keyboard, mouse and gamepad names, so a misspelt one fails
 * there and Read only has to switch on the result. Touch names are not checked by Parse, because
 * Read looks the on-screen control up by name on every call. Controls with a single number give it
 * in x, with y zero.
 */
#include "platform/input/input_control_path.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_controls.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"

namespace Platform {

namespace {

// Names must match exactly, case included. Letters, digits and f4 to f12 are not listed because
// KeyNamed works them out from the numbering of KeyCode.
constexpr std::array<std::pair<std::string_view, KeyCode>, 24> kNamedKeys{{
    {"space", KeyCode::Space},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},
    {"delete", KeyCode::Delete},
    {"leftShift", KeyCode::LeftShift},
    {"rightShift", KeyCode::RightShift},
    {"leftCtrl", KeyCode::LeftControl},
    {"rightCtrl", KeyCode::RightControl},
    {"leftAlt", KeyCode::LeftAlt},
    {"rightAlt", KeyCode::RightAlt},
    {"upArrow", KeyCode::UpArrow},
    {"downArrow", KeyCode::DownArrow},
    {"leftArrow", KeyCode::LeftArrow},
    {"rightArrow", KeyCode::RightArrow},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"pageUp", KeyCode::PageUp},
    {"pageDown", KeyCode::PageDown},
    {"insert", KeyCode::Insert},
    {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},
}};

constexpr std::array<std::pair<std::string_view, InputControlPath::MouseControl>, 6> kMouse{{
    {"delta", InputControlPath::MouseControl::Delta},
    {"position", InputControlPath::MouseControl::Position},
    {"scroll", InputControlPath::MouseControl::Scroll},
    {"leftButton", InputControlPath::MouseControl::LeftButton},
    {"rightButton", InputControlPath::MouseControl::RightButton},
    {"middleButton", InputControlPath::MouseControl::MiddleButton},
}};

// Used only to check spelling: Parse keeps the device but not which of these was named, since Read
// gives zero for all of them.
constexpr std::string_view kGamepad[] = {
    "leftStick",  "rightStick",  "buttonSouth",  "buttonNorth",    "buttonEast",
    "buttonWest", "leftTrigger", "rightTrigger", "leftShoulder",   "rightShoulder",
    "start",      "select",      "dpad",         "leftStickPress", "rightStickPress"};

std::optional<KeyCode> KeyNamed(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    // Relies on the letters being consecutive in KeyCode: 'w' is 22 after 'a', so 97 + 22 = 119,
    // which is KeyCode::W. Capitals are not accepted.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') {
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
  }
  for (const auto& [keyName, key] : kNamedKeys) {
    if (keyName == name) return key;
  }
  // f4 .. f12 follow f1 in order.
  if (name.size() >= 2 && name[0] == 'f') {
    int number = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      number = number * 10 + (c - '0');
    }
    // For "f5" the number is 5 and 282 + 5 - 1 = 286, KeyCode::F5. "f0" and "f13" fall through to
    // nullopt.
    if (number >= 1 && number <= 12) {
      return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
    }
  }
  return std::nullopt;
}

float Down(bool down) {
  return down ? 1.0f : 0.0f;
}

}  // namespace

Result<InputControlPath> InputControlPath::Parse(std::string_view path) {
  InputControlPath result;
  // This is a success, not an error: the default Device::None reads as zero.
  if (path.empty()) return result;
  const auto fail = [&](std::string_view why) {
    return Error{"unknown control path '" + std::string(path) + "': " + std::string(why)};
  };
  const std::size_t close = path.find('>');
  // The size test must come before path[close + 1], which for "<Mouse>" would index past the last
  // character.
  if (path.front() != '<' || close == std::string_view::npos || close + 1 >= path.size() ||
      path[close + 1] != '/') {
    return fail("expected <Device>/control");
  }
  // For "<Keyboard>/w", close is 9: the device is the 8 characters from index 1, and the control
  // starts at 11, after the slash.
  const std::string_view device = path.substr(1, close - 1);
  const std::string_view control = path.substr(close + 2);
  if (control.empty()) return fail("no control after the device");
  if (device == "Touch") {
    result.device = Device::Touch;
    result.control = std::string(control);
    return result;
  }
  if (device == "Keyboard") {
    const std::optional<KeyCode> key = KeyNamed(control);
    if (!key) return fail("no such key");
    result.device = Device::Keyboard;
    result.key = *key;
    return result;
  }
  if (device == "Mouse") {
    for (const auto& [name, mouse] : kMouse) {
      if (name == control) {
        result.device = Device::Mouse;
        result.mouse = mouse;
        return result;
      }
    }
    return fail("no such mouse control");
  }
  if (device == "Gamepad") {
    for (std::string_view name : kGamepad) {
      if (name == control) {
        result.device = Device::Gamepad;
        return result;
      }
    }
    return fail("no such gamepad control");
  }
  return fail("no such device (Touch, Keyboard, Mouse or Gamepad)");
}

glm::vec2 InputControlPath::Read(const Engine& engine, const InputState* input) const {
  switch (device) {
    case Device::None:
    case Device::Gamepad:
      return glm::vec2(0.0f);
    case Device::Touch:
      // The order matters if a stick, a pad and a button share a name: the stick wins, then the
      // pad. A name that finds none of them reads zero, so the control need not exist yet.
      if (const TouchJoystick* stick = TouchControls::Joystick(engine, control)) {
        return stick->GetAxis();
      }
      if (const TouchPad* pad = TouchControls::Pad(engine, control)) return pad->GetAxis();
      if (const TouchButton* button = TouchControls::Button(engine, control)) {
        return {Down(button->IsDown()), 0.0f};
      }
      return glm::vec2(0.0f);
    case Device::Keyboard:
      return {input ? Down(input->IsKeyDown(key)) : 0.0f, 0.0f};
    case Device::Mouse:
      if (!input) return glm::vec2(0.0f);
      switch (mouse) {
        case MouseControl::Delta:
          // Pixels and wheel steps are passed on unscaled, so unlike keys and buttons these can go
          // beyond 1 or below zero.
          return input->mouseDelta();
        case MouseControl::Position:
          return input->mousePosition();
        case MouseControl::Scroll:
          return input->mouseScrollDelta();
        case MouseControl::LeftButton:
          return {Down(input->IsMouseButtonDown(MouseButton::Left)), 0.0f};
        case MouseControl::RightButton:
          return {Down(input->IsMouseButtonDown(MouseButton::Right)), 0.0f};
        case MouseControl::MiddleButton:
          return {Down(input->IsMouseButtonDown(MouseButton::Middle)), 0.0f};
      }
  }
  return glm::vec2(0.0f);
}

}  // namespace Platform
