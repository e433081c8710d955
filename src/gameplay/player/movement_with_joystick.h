#pragma once
// The gamepad movement map, carried beside the touch controls: an input-actions asset
// "Movement WithJoystick" built from an embedded JSON text on construction, with one map
// "JoyStickMovement" of two actions, "Movement" (both gamepad sticks) and "New action"
// (unbound). The game does not read it during play.
//
// Receivers registered through JoyStickMovement().AddCallbacks hear the started, performed and
// canceled notifications of both actions. They are not owned: remove a receiver before it goes
// away (Dispose and destruction drop every subscription).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/input/input_actions.h"

class IJoyStickMovementActions {
 public:
  virtual ~IJoyStickMovementActions() = default;
  virtual void OnMovement(const Platform::InputActionContext& context) = 0;
  virtual void OnNewaction(const Platform::InputActionContext& context) = 0;
};

class MovementWithJoystick {
 public:
  // The view of the "JoyStickMovement" map.
  class JoyStickMovementActions {
   public:
    explicit JoyStickMovementActions(MovementWithJoystick& wrapper) : m_Wrapper(&wrapper) {}

    Platform::InputAction& Movement() const { return *m_Wrapper->m_JoyStickMovement_Movement; }
    Platform::InputAction& Newaction() const { return *m_Wrapper->m_JoyStickMovement_Newaction; }
    Platform::InputActionMap& Get() const { return *m_Wrapper->m_JoyStickMovement; }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }
    operator Platform::InputActionMap&() const { return Get(); }

    // Ignores a missing receiver or one already registered.
    void AddCallbacks(IJoyStickMovementActions* instance) const;
    // Removes the receiver's six subscriptions (it stays in the list).
    void UnregisterCallbacks(IJoyStickMovementActions* instance) const;
    // Takes the receiver out of the list and unregisters it, if it was there.
    void RemoveCallbacks(IJoyStickMovementActions* instance) const;
    // Every registered receiver goes; then `instance` is added.
    void SetCallbacks(IJoyStickMovementActions* instance) const;

   private:
    MovementWithJoystick* m_Wrapper;
  };

  // The embedded asset text.
  static const std::string_view kJson;

  // Throws std::runtime_error when the text, the map or an action is missing.
  MovementWithJoystick();
  ~MovementWithJoystick() { Dispose(); }
  MovementWithJoystick(const MovementWithJoystick&) = delete;
  MovementWithJoystick& operator=(const MovementWithJoystick&) = delete;

  // Destroys the asset; the wrapper reads as empty afterwards.
  void Dispose();

  // None after Dispose.
  Platform::InputActionAsset* asset() const { return asset_.get(); }

  // The platform's assets have no binding masks, device lists or control schemes: these hold
  // what callers set and change nothing in what the actions read.
  std::optional<Platform::InputBinding> bindingMask;
  std::optional<std::vector<std::string>> devices;
  std::vector<std::string> controlSchemes() const { return {}; }

  bool Contains(const Platform::InputAction& action) const;
  // Every action of every map, in order.
  std::vector<Platform::InputAction*> actions() const;
  void Enable();
  void Disable();
  // Every binding of every action, in order.
  std::vector<Platform::InputBinding> bindings() const;
  // "Map/Action", or an action's name or id; throws std::runtime_error when none is found and
  // `throwIfNotFound`, else null.
  Platform::InputAction* FindAction(std::string_view actionNameOrId,
                                    bool throwIfNotFound = false) const;
  // The first binding that matches every non-empty part of the mask (name, path, action): its
  // index among its action's bindings, and the action; (-1, null) when none.
  std::pair<int, Platform::InputAction*> FindBinding(const Platform::InputBinding& mask) const;

  // Not to be used after Dispose.
  JoyStickMovementActions JoyStickMovement() { return JoyStickMovementActions(*this); }

  // ---- Inside the asset (null after Dispose), and the registered receivers ----
  Platform::InputActionMap* m_JoyStickMovement = nullptr;
  std::vector<IJoyStickMovementActions*> m_JoyStickMovementActionsCallbackInterfaces;
  Platform::InputAction* m_JoyStickMovement_Movement = nullptr;
  Platform::InputAction* m_JoyStickMovement_Newaction = nullptr;

 private:
  using ActionEvent = Platform::Event<const Platform::InputActionContext&>;
  struct Registration {
    IJoyStickMovementActions* receiver;
    std::vector<std::pair<ActionEvent*, Platform::ListenerId>> listeners;
  };

  std::unique_ptr<Platform::InputActionAsset> asset_;
  std::vector<Registration> registrations_;  // the subscriptions of each registered receiver
};
