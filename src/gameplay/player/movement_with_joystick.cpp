/*
 * Builds an input-actions asset from the JSON text below and forwards its action events to
 * registered receivers. The constructor parses the text and caches raw pointers to the map and its
 * two actions, which the nested view then dereferences without checks. Each receiver appears in
 * two places: the public list, which decides whether it counts as registered, and registrations_,
 * which holds the listener ids needed to unsubscribe it. Dispose undoes all of this, and the
 * destructor calls it too.
 */
#include "gameplay/player/movement_with_joystick.h"

#include <algorithm>
#include <stdexcept>

namespace {

// These names must match the JSON text exactly, because the constructor looks the map and actions
// up by them and throws when one is not found.
constexpr std::string_view kMapName = "JoyStickMovement";
constexpr std::string_view kMovement = "Movement";
constexpr std::string_view kNewAction = "New action";

}  // namespace

// Bindings refer to their action by name through "action", so renaming an action here means
// changing its bindings and the matching constant above as well.
const std::string_view MovementWithJoystick::kJson = R"json({
    "name": "Movement WithJoystick",
    "maps": [
        {
            "name": "JoyStickMovement",
            "id": "65090a40-c2bd-4ad2-b6fa-b5b7639a0ccd",
            "actions": [
                {
                    "name": "Movement",
                    "type": "Value",
                    "id": "a7c0f9ec-7686-4ece-ba64-152bcc9a514b",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "New action",
                    "type": "Button",
                    "id": "7a900cf4-31c9-4b7c-8135-68dfa848484f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "f0cd6571-7059-4589-85f2-11d9acaedff8",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "f609d63e-878e-447b-a560-47e8149a5da6",
                    "path": "<Gamepad>/rightStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "d501934d-f8e4-48d9-b5ee-758af43cecff",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "New action",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

// Either finishes with the asset and all three cached pointers set, or throws. The pointers are
// looked up only after the asset has been moved to the heap, so they point into the object that
// asset_ owns and stay usable until Dispose resets it.
MovementWithJoystick::MovementWithJoystick() {
  auto built = Platform::InputActionAsset::FromJson(kJson, "Movement WithJoystick");
  if (!built.ok()) throw std::runtime_error(built.error());
  asset_ = std::make_unique<Platform::InputActionAsset>(std::move(built).value());
  m_JoyStickMovement = asset_->FindActionMap(kMapName);
  if (!m_JoyStickMovement) {
    throw std::runtime_error("Cannot find action map '" + std::string(kMapName) + "'");
  }
  // Uses the map pointer, so it may run only after the map check above.
  const auto action = [this](std::string_view name) {
    Platform::InputAction* found = m_JoyStickMovement->FindAction(name);
    if (!found) {
      throw std::runtime_error("Cannot find action '" + std::string(name) + "' in map '" +
                               std::string(kMapName) + "'");
    }
    return found;
  };
  m_JoyStickMovement_Movement = action(kMovement);
  m_JoyStickMovement_Newaction = action(kNewAction);
}

// Listeners go first because their event pointers lead into actions owned by the asset; resetting
// the asset earlier would leave those pointers dangling. A second call finds empty lists and no
// asset and does nothing, so an explicit Dispose followed by destruction is fine.
void MovementWithJoystick::Dispose() {
  for (Registration& registration : registrations_) {
    for (auto& [event, id] : registration.listeners) event->Remove(id);
  }
  registrations_.clear();
  m_JoyStickMovementActionsCallbackInterfaces.clear();
  m_JoyStickMovement = nullptr;
  m_JoyStickMovement_Movement = nullptr;
  m_JoyStickMovement_Newaction = nullptr;
  if (asset_) asset_->Disable();
  asset_.reset();
}

// Compares addresses, not names or ids: an equal-looking action from another wrapper's asset is
// not contained. After Dispose the list is empty and the answer is false.
bool MovementWithJoystick::Contains(const Platform::InputAction& action) const {
  const std::vector<Platform::InputAction*> all = actions();
  return std::find(all.begin(), all.end(), &action) != all.end();
}

std::vector<Platform::InputAction*> MovementWithJoystick::actions() const {
  std::vector<Platform::InputAction*> result;
  if (!asset_) return result;
  for (const auto& map : asset_->actionMaps()) {
    for (const auto& action : map->actions()) result.push_back(action.get());
  }
  return result;
}

void MovementWithJoystick::Enable() {
  if (asset_) asset_->Enable();
}

void MovementWithJoystick::Disable() {
  if (asset_) asset_->Disable();
}

std::vector<Platform::InputBinding> MovementWithJoystick::bindings() const {
  std::vector<Platform::InputBinding> result;
  for (const Platform::InputAction* action : actions()) {
    result.insert(result.end(), action->bindings().begin(), action->bindings().end());
  }
  return result;
}

// After Dispose every lookup counts as not found, so it returns null or throws according to the
// flag.
Platform::InputAction* MovementWithJoystick::FindAction(std::string_view actionNameOrId,
                                                        bool throwIfNotFound) const {
  Platform::InputAction* found = asset_ ? asset_->FindAction(actionNameOrId) : nullptr;
  if (!found && throwIfNotFound) {
    throw std::runtime_error("Cannot find action '" + std::string(actionNameOrId) + "'");
  }
  return found;
}

// Walks the actions in asset order and stops at the first match. The index restarts at 0 for each
// action: a mask with only the path "<Gamepad>/rightStick" gives index 1 with "Movement", whose
// binding 0 is the left stick.
std::pair<int, Platform::InputAction*> MovementWithJoystick::FindBinding(
    const Platform::InputBinding& mask) const {
  const auto matches = [&mask](const Platform::InputBinding& binding) {
    // An empty mask field accepts anything, so a wholly empty mask matches the first binding
    // found.
    return (mask.name.empty() || mask.name == binding.name) &&
           (mask.path.empty() || mask.path == binding.path) &&
           (mask.action.empty() || mask.action == binding.action);
  };
  for (Platform::InputAction* action : actions()) {
    const auto& list = action->bindings();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (matches(list[i])) return {static_cast<int>(i), action};
    }
  }
  return {-1, nullptr};
}

// ---- The map's receivers ----

void MovementWithJoystick::JoyStickMovementActions::AddCallbacks(
    IJoyStickMovementActions* instance) const {
  auto& receivers = m_Wrapper->m_JoyStickMovementActionsCallbackInterfaces;
  // Being in the list is what counts here, so a receiver that was merely unregistered must go
  // through RemoveCallbacks before it can be added again.
  if (!instance || std::find(receivers.begin(), receivers.end(), instance) != receivers.end()) {
    return;
  }
  receivers.push_back(instance);
  Registration registration{instance, {}};
  // Keeps each event's address with the id its Add returned; UnregisterCallbacks and Dispose need
  // both to remove the listener.
  const auto listen = [&registration](ActionEvent& event, auto callback) {
    registration.listeners.emplace_back(&event, event.Add(std::move(callback)));
  };
  Platform::InputAction& movement = Movement();
  Platform::InputAction& newAction = Newaction();
  // Captures the bare receiver pointer, which must therefore outlive the subscription.
  const auto onMovement = [instance](const Platform::InputActionContext& c) {
    instance->OnMovement(c);
  };
  const auto onNewAction = [instance](const Platform::InputActionContext& c) {
    instance->OnNewaction(c);
  };
  // All three phases of an action reach the same receiver method, so a receiver that cares about
  // the phase has to tell it from the context. Three events for each of two actions make six
  // listeners.
  listen(movement.started, onMovement);
  listen(movement.performed, onMovement);
  listen(movement.canceled, onMovement);
  listen(newAction.started, onNewAction);
  listen(newAction.performed, onNewAction);
  listen(newAction.canceled, onNewAction);
  m_Wrapper->registrations_.push_back(std::move(registration));
}

void MovementWithJoystick::JoyStickMovementActions::UnregisterCallbacks(
    IJoyStickMovementActions* instance) const {
  auto& registrations = m_Wrapper->registrations_;
  const auto it =
      std::find_if(registrations.begin(), registrations.end(),
                   [instance](const Registration& r) { return r.receiver == instance; });
  if (it == registrations.end()) return;
  // Must come before the erase, since the registration holds the only copy of the listener ids.
  for (auto& [event, id] : it->listeners) event->Remove(id);
  registrations.erase(it);
}

void MovementWithJoystick::JoyStickMovementActions::RemoveCallbacks(
    IJoyStickMovementActions* instance) const {
  auto& receivers = m_Wrapper->m_JoyStickMovementActionsCallbackInterfaces;
  const auto it = std::find(receivers.begin(), receivers.end(), instance);
  // A receiver that is not in the list has no subscriptions either, because AddCallbacks creates
  // both together.
  if (it == receivers.end()) return;
  receivers.erase(it);
  UnregisterCallbacks(instance);
}

void MovementWithJoystick::JoyStickMovementActions::SetCallbacks(
    IJoyStickMovementActions* instance) const {
  auto& receivers = m_Wrapper->m_JoyStickMovementActionsCallbackInterfaces;
  for (IJoyStickMovementActions* each : std::vector<IJoyStickMovementActions*>(receivers)) {
    UnregisterCallbacks(each);
  }
  // Clearing before the add lets a receiver that was already registered be added afresh; otherwise
  // AddCallbacks would find it in the list and return. A null instance just leaves the list empty.
  receivers.clear();
  AddCallbacks(instance);
}
