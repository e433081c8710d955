/*
 * Turns either touch controls or keyboard and mouse into one common set of move, look and button
 * values. Each Update reads one source chosen by controlType, applies the rule that sprinting or
 * jumping ends a crouch, and then pushes the result to the controller and the camera. Most values
 * are rebuilt every frame, but Crouch is a toggle and the eased keyboard axes build on the
 * previous frame, so both carry over.
 */
#include "gameplay/player/first_person_player_input.h"

#include <cmath>
#include <string_view>

#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/desktop_touch_input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_controls.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/reflect/type_builder.h"

using Platform::KeyCode;
using Platform::TouchControls;

namespace {

// Names by which the touch controls are looked up. One that is not found counts as idle.
constexpr std::string_view kJoystick = "Joystick";
constexpr std::string_view kTouchpad = "Touchpad";
constexpr std::string_view kSprint = "Sprint";
constexpr std::string_view kJump = "Jump";
constexpr std::string_view kCrouch = "Crouch";
constexpr std::string_view kInteract = "Interact";

// The keyboard axes ease towards the keys at this many units per second and snap to 0 when the
// direction reverses; the mouse axes are the motion in pixels times this factor.
constexpr float kAxisRate = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

// Gives -1, 0 or 1. Two keys for the same direction do not add up, so D with the right arrow is
// still 1, and opposite keys cancel to 0.
float KeyAxis(const Platform::InputState& input, KeyCode positive, KeyCode positiveAlt,
              KeyCode negative, KeyCode negativeAlt) {
  const bool up = input.IsKeyDown(positive) || input.IsKeyDown(positiveAlt);
  const bool down = input.IsKeyDown(negative) || input.IsKeyDown(negativeAlt);
  return float(up) - float(down);
}

// Moves by at most kAxisRate * dt and lands exactly on the target when it is closer than that, so
// it cannot overshoot. Going from 0 to 1 takes a third of a second. With current -0.5, target 1
// and dt 0.02, the reversal first resets to 0 and the result is 0.06. Releasing the keys gives
// target 0, which eases back instead of snapping.
float EaseAxis(float current, float target, float dt) {
  if (target != 0.0f && current * target < 0.0f) current = 0.0f;
  const float step = kAxisRate * dt;
  if (std::abs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

}  // namespace

void FirstPersonPlayerInput::Reflect(Platform::TypeBuilder<FirstPersonPlayerInput>& type) {
  using C = FirstPersonPlayerInput;
  type.Field("controlType", &C::controlType, "MOBILE from creation on")
      .Field("MoveInput", &C::MoveInput, "run time")
      .Field("LookImput", &C::LookImput, "run time")
      .Field("Sprint", &C::Sprint, "run time")
      .Field("Jump", &C::Jump, "run time")
      .Field("Crouch", &C::Crouch, "run time; toggle")
      .Field("Interact", &C::Interact, "run time")
      .Field("sprintKey", &C::sprintKey, "PC")
      .Field("jumpKey", &C::jumpKey, "PC")
      .Field("crouchKey", &C::crouchKey, "PC")
      .Field("interactKey", &C::interactKey, "PC")
      .Field("_firstPersonController", &C::_firstPersonController, "run time")
      .Field("_firstPersonCamera", &C::_firstPersonCamera, "run time")
      .Operation("SetCursorState", &C::SetCursorState);
}

// The camera is taken from the controller's own object; without a controller it stays empty and no
// look input is pushed.
void FirstPersonPlayerInput::Awake() {
  _firstPersonController = gameObject().GetComponent<FirstPersonController>();
  _firstPersonCamera = _firstPersonController
                           ? _firstPersonController->gameObject().GetComponent<FirstPersonCamera>()
                           : nullptr;
  // Overwrites any value set earlier, so a switch to PC has to be made after Awake.
  controlType = ControlTypes::MOBILE;
}

void FirstPersonPlayerInput::Update() {
  if (controlType == ControlTypes::PC) {
    ReadKeyboardAndMouse();
  } else {
    ReadTouchControls();
  }
  // Must run after the reading and before the push, so the controller never receives crouch
  // together with sprint or jump. A crouch press in a frame where sprint is held is therefore
  // cancelled at once.
  if (Sprint || Jump) Crouch = false;
  PushInputs();
}

// Sprint and Jump follow the button for as long as it is held, while Crouch and Interact react to
// the press alone; a held crouch button would otherwise flip the toggle every frame.
void FirstPersonPlayerInput::ReadTouchControls() {
  const Platform::Engine& engine = gameObject().engine();
  const auto* stick = TouchControls::Joystick(engine, kJoystick);
  MoveInput = stick ? stick->GetAxis() : glm::vec2(0.0f);
  const auto* pad = TouchControls::Pad(engine, kTouchpad);
  LookImput = pad ? pad->GetAxis() : glm::vec2(0.0f);
  const auto* sprint = TouchControls::Button(engine, kSprint);
  Sprint = sprint && sprint->IsDown();
  const auto* jump = TouchControls::Button(engine, kJump);
  Jump = jump && jump->IsDown();
  const auto* crouch = TouchControls::Button(engine, kCrouch);
  // Without a crouch button the toggle keeps its last value instead of being cleared like the
  // others.
  if (crouch && crouch->IsPressed()) Crouch = !Crouch;
  const auto* interact = TouchControls::Button(engine, kInteract);
  Interact = interact && interact->IsPressed();
}

void FirstPersonPlayerInput::ReadKeyboardAndMouse() {
  const auto* desktop = gameObject().engine().FindSystem<Platform::DesktopTouchInput>();
  const Platform::InputState* input = desktop ? desktop->input() : nullptr;
  // With no desktop input the momentary values are cleared so the player does not keep walking on
  // old input; Crouch keeps its state because it is a toggle.
  if (!input) {
    MoveInput = LookImput = glm::vec2(0.0f);
    Sprint = Jump = Interact = false;
    return;
  }
  const float dt = Platform::Time::deltaTime();
  const float horizontal =
      KeyAxis(*input, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
  const float vertical =
      KeyAxis(*input, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
  // The easing continues from last frame's result, so the axes are kept in a member. Each axis
  // eases on its own, so holding W and D ends at (1, 1), not at a vector of length 1.
  smoothedAxes_ = {EaseAxis(smoothedAxes_.x, horizontal, dt),
                   EaseAxis(smoothedAxes_.y, vertical, dt)};
  MoveInput = smoothedAxes_;
  // The delta is already the motion since the last frame, so it is not multiplied by dt: 20 pixels
  // give 2.
  LookImput = input->mouseDelta() * kMouseAxisScale;
  Sprint = input->IsKeyDown(sprintKey);
  Jump = input->IsKeyDown(jumpKey);
  if (input->IsKeyPressed(crouchKey)) Crouch = !Crouch;
  Interact = input->IsKeyPressed(interactKey);
}

// Controller and camera are checked separately, so a player without a camera can still move.
void FirstPersonPlayerInput::PushInputs() {
  if (_firstPersonController) {
    _firstPersonController->GetInputs(MoveInput, Sprint, Jump, Crouch, Interact);
  }
  if (_firstPersonCamera) _firstPersonCamera->GetInputs(LookImput);
}

// Has an effect only where the desktop input system exists; elsewhere the call does nothing.
void FirstPersonPlayerInput::SetCursorState(bool newState) {
  if (auto* desktop = gameObject().engine().FindSystem<Platform::DesktopTouchInput>()) {
    desktop->SetCursorLocked(newState);
  }
}
