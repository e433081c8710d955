#pragma once
// Reads the player's controls once per frame and pushes them into the FirstPersonController
// and FirstPersonCamera beside it, which never read devices themselves.
//
// MOBILE (always, from creation on) reads the on-screen controls by name: "Joystick" moves,
// "Touchpad" looks, "Sprint" and "Jump" while held, "Crouch" flips the crouch toggle on each
// press, "Interact" for the one frame of its press. On a desktop the keyboard and mouse drive
// those same controls (Platform::DesktopTouchInput), so fingers and keys play alike. PC reads
// the keyboard and mouse directly, with its own keys. Sprint or jump ends a crouch.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input_state.h"
#include "platform/reflect/enum_traits.h"

class FirstPersonController;
class FirstPersonCamera;

class FirstPersonPlayerInput : public Platform::Component {
  COMPONENT(FirstPersonPlayerInput, Platform::Component)

 public:
  enum class ControlTypes : std::int32_t { PC = 0, MOBILE = 1 };

  // ---- Fields, in the order of the scene data ----
  ControlTypes controlType = ControlTypes::MOBILE;  // MOBILE from creation on
  glm::vec2 MoveInput{0.0f};                        // x sideways, y forward
  glm::vec2 LookImput{0.0f};                        // x yaw, y pitch
  bool Sprint = false;                              // held
  bool Jump = false;                                // held
  bool Crouch = false;                              // toggle
  bool Interact = false;                            // pressed this frame
  Platform::KeyCode sprintKey = Platform::KeyCode::LeftShift;
  Platform::KeyCode jumpKey = Platform::KeyCode::Space;
  Platform::KeyCode crouchKey = Platform::KeyCode::LeftControl;
  Platform::KeyCode interactKey = Platform::KeyCode::F;
  Platform::Ref<FirstPersonController> _firstPersonController;
  Platform::Ref<FirstPersonCamera> _firstPersonCamera;

  glm::vec2 GetMoveInput() const { return MoveInput; }
  void SetMoveInput(glm::vec2 value) { MoveInput = value; }
  bool GetSprint() const { return Sprint; }
  void SetSprint(bool value) { Sprint = value; }
  bool GetCrouch() const { return Crouch; }
  void SetCrouch(bool value) { Crouch = value; }

  // Locks (true) or frees the cursor, for desktop play.
  void SetCursorState(bool newState);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ReadTouchControls();
  void ReadKeyboardAndMouse();
  void PushInputs();

  glm::vec2 smoothedAxes_{0.0f};  // the "Horizontal" and "Vertical" axes, eased
};

template <>
struct Platform::EnumTraits<FirstPersonPlayerInput::ControlTypes> {
  using E = FirstPersonPlayerInput::ControlTypes;
  static constexpr std::array entries{EnumEntry<E>{E::PC, "PC"}, EnumEntry<E>{E::MOBILE, "MOBILE"}};
};
