#include "platform/input/touch_controls.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"

namespace Platform {

namespace {

// The first control of FindObjectsOfType<T>() with this name, found without casting every
// component of the scene: the player's input asks for several controls each frame.
template <class T>
T* FindNamed(const Engine& engine, std::string_view name) {
  for (Scene* scene : engine.LoadedScenes()) {
    for (GameObject* object : scene->objects()) {
      if (object->name != name || !object->activeInHierarchy()) continue;
      for (T* control : object->GetComponents<T>()) {
        if (control->isActiveAndEnabled()) return control;
      }
    }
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
