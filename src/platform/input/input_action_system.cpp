/*
 * Keeps pointers to the enabled actions and updates them each frame in the order they were added,
 * all from the same input state. Adding an action twice has no effect.
 */
#include "platform/input/input_action_system.h"

#include <algorithm>

#include "platform/input/desktop_touch_input.h"
#include "platform/input/input_actions.h"
#include "platform/ui/ui_input.h"

namespace Platform {

InputActionSystem::InputActionSystem(Engine& engine) : engine_(engine) {
  engine_.System<UiInput>();
  engine_.System<DesktopTouchInput>();
}

InputActionSystem::~InputActionSystem() {
  // An action may outlive the system, and its destructor calls Remove through its pointer.
  for (InputAction* action : actions_) action->ForgetSystem();
}

void InputActionSystem::Add(InputAction& action) {
  if (std::find(actions_.begin(), actions_.end(), &action) == actions_.end()) {
    actions_.push_back(&action);
  }
}

void InputActionSystem::Remove(InputAction& action) {
  std::erase(actions_, &action);
}

void InputActionSystem::OnInput() {
  const InputState* input = engine_.System<DesktopTouchInput>().input();
  // A listener may enable or disable actions: walk a copy, skipping any removed meanwhile.
  const std::vector<InputAction*> actions = actions_;
  for (InputAction* action : actions) {
    // Compares addresses only, so a removed action is not touched even if it was destroyed.
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end()) continue;
    action->Update(engine_, input);
  }
}

}  // namespace Platform
