#pragma once
// Input actions: what the game reads ("Move", "Jump") bound to controls by path (see
// input_control_path.h), grouped in named maps inside an asset built from JSON:
//
//   {"name": "PlayerControls",
//    "maps": [{"name": "Player", "id": "...",
//              "actions": [{"name": "Move", "type": "Value", "id": "...",
//                           "expectedControlType": "Vector2"}],
//              "bindings": [{"path": "<Touch>/Joystick", "action": "Move"},
//                           {"name": "WASD", "path": "2DVector", "isComposite": true,
//                            "action": "Move"},
//                           {"name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true,
//                            "action": "Move"}, ...]}]}
//
// A composite's parts follow it: "2DVector" takes up/down/left/right (a 2-vector no longer
// than 1), "1DAxis" takes negative/positive. Among an action's bindings the one pushed
// furthest this frame gives its value.
//
// Action types: Button (pressed at half way: performed on the press, canceled on release),
// Value (started and performed when it leaves zero, performed on each change, canceled back at
// zero), PassThrough (performed on every change, zero included). Enabled actions are updated
// in the engine's input phase by InputActionSystem (see there for the order of systems).
// Enable() uses the current engine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/result.h"
#include "platform/core/event.h"
#include "platform/input/input_control_path.h"

namespace Platform {

class InputAction;
class InputActionMap;
class InputActionSystem;

enum class InputActionType { Button, Value, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What a started/performed/canceled listener is told.
struct InputActionContext {
  InputAction& action;
  InputActionPhase phase;
  template <class T>
  T ReadValue() const;
};

struct InputBinding {
  std::string name;  // a composite's kind of part ("up"), else free text
  std::string path;  // a control path, or a composite's kind ("2DVector")
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;
};

class InputAction {
 public:
  InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionType type() const { return type_; }
  InputActionMap& actionMap() const { return map_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  // The value after this frame's update: float reads x. Zero while disabled.
  template <class T>
  T ReadValue() const;
  // Pushed at least half way now / went past half way this frame / came back this frame.
  bool IsPressed() const;
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  InputActionPhase phase() const { return phase_; }

  Event<const InputActionContext&> started;
  Event<const InputActionContext&> performed;
  Event<const InputActionContext&> canceled;

  void Enable();
  // Cancels a value in progress.
  void Disable();
  bool enabled() const { return system_ != nullptr; }

  // ---- Used by the asset builder and InputActionSystem ----
  // Fails with an error naming the path when it names no control.
  Status AddBinding(InputBinding binding);
  void Update(const Engine& engine, const InputState* input);
  void ForgetSystem() { system_ = nullptr; }

 private:
  // One binding, or one composite with its parts.
  struct Source {
    enum class Kind { Control, Vector2, Axis1 } kind = Kind::Control;
    InputControlPath control;
    InputControlPath up, down, left, right;  // Vector2's parts; Axis1 uses left and right
  };
  glm::vec2 ReadSource(const Source& source, const Engine& engine, const InputState* input) const;
  void Raise(Event<const InputActionContext&>& event, InputActionPhase phase);
  std::int64_t Frame() const;

  InputActionMap& map_;
  std::string name_;
  std::string id_;
  InputActionType type_;
  std::vector<InputBinding> bindings_;
  std::vector<Source> sources_;
  InputActionSystem* system_ = nullptr;
  const Engine* engine_ = nullptr;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  glm::vec2 value_{0.0f};
  std::int64_t pressedFrame_ = -1;
  std::int64_t releasedFrame_ = -1;
};

template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const;
template <>
float InputAction::ReadValue<float>() const;

template <class T>
T InputActionContext::ReadValue() const {
  return action.ReadValue<T>();
}

class InputActionMap {
 public:
  InputActionMap(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  // By name or id; null when none.
  InputAction* FindAction(std::string_view nameOrId) const;
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  InputAction& AddAction(std::string name, std::string id, InputActionType type);

  void Enable();
  void Disable();
  // Every action enabled (and at least one).
  bool enabled() const;

 private:
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

class InputActionAsset {
 public:
  // Builds the asset; errors say where the text is wrong ("<fileName>:<line>:<column>: ...")
  // or which map, action and binding are wrong.
  static Result<InputActionAsset> FromJson(std::string_view text,
                                           std::string_view fileName = "input actions");

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  InputActionMap* FindActionMap(std::string_view nameOrId) const;
  // "Map/Action", or an action's name or id in any map; null when none.
  InputAction* FindAction(std::string_view path) const;

  void Enable();
  void Disable();

 private:
  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace Platform
