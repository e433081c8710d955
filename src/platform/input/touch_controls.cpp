#include "platform/input/touch_controls.h"

#include "platform/core/engine.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"

namespace Platform {

namespace {

template <class T>
T* FindNamed(const Engine& engine, std::string_view name) {
  for (T* control : engine.FindObjectsOfType<T>()) {
    if (control->gameObject().name == name && control->isActiveAndEnabled()) return control;
  }
  return nullptr;
}

}  // namespace

TouchJoystick* TouchControls::Joystick(const Engine& engine, std::string_view name) {
  return FindNamed<TouchJoystick>(engine, name);
}

TouchPad* TouchControls::Pad(const Engine& engine, std::string_view name) {
  return FindNamed<TouchPad>(engine, name);
}

TouchButton* TouchControls::Button(const Engine& engine, std::string_view name) {
  return FindNamed<TouchButton>(engine, name);
}

}  // namespace Platform
