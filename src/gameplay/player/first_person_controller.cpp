/*
 * Runs the player on foot: moving, jumping, crouching, head bob, footsteps and using objects in
 * view. GetInputs stores the input; Update turns it into motion through the character controller,
 * and LateUpdate then probes the ground and casts a ray from the camera to choose the focused
 * Interactable. The steps share state: Crouch sets heldDownByCeiling_, which Move reads on the
 * next frame, and both Crouch and Headbob shift the height of the head pivot. TakeFocus and
 * ResetInteraction keep the button, prompt and crosshair in step with the focus.
 */
#include "gameplay/player/first_person_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "framework/save_system/save_data.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/player/first_person_camera.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle.h"

using Platform::CollisionFlags;
using Platform::GameObject;

namespace {

constexpr float kGroundedSlopeLimit = 45.0f;  // degrees
constexpr float kJumpSlopeLimit = 100.0f;     // degrees; no slope stops the take-off
constexpr float kStickToGround = -2.0f;       // m/s pressed down while grounded
constexpr float kFootstepProbe = 5.0f;        // m
constexpr float kLandingProbe = 0.4f;         // m
constexpr float kNoInput = 1e-10f;            // squared stick length that counts as released
constexpr float kNoDirection = 1e-5f;
constexpr float kBobInput = 0.1f;

constexpr const char* kGrassTag = "Footsteps/Grass";
constexpr const char* kMetalTag = "Footsteps/Metal";
constexpr const char* kWoodTag = "Footsteps/Wood";

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void FirstPersonController::Reflect(Platform::TypeBuilder<FirstPersonController>& type) {
  using C = FirstPersonController;
  type.Field("CanJump", &C::CanJump)
      .Field("CanCrouch", &C::CanCrouch)
      .Field("CanHeadbob", &C::CanHeadbob)
      .Field("UseFootstep", &C::UseFootstep)
      .Field("UseInteraction", &C::UseInteraction)
      .Field("MoveSpeed", &C::MoveSpeed, "m/s")
      .Field("SprintSpeed", &C::SprintSpeed, "m/s")
      .Field("CrouchSpeed", &C::CrouchSpeed, "m/s")
      .Field("SpeedChangeRate", &C::SpeedChangeRate, "per second")
      .Field("JumpHeight", &C::JumpHeight, "m")
      .Field("Gravity", &C::Gravity, "m/s^2")
      .Field("jumpClips", &C::jumpClips, "clips")
      .Field("landClips", &C::landClips, "clips")
      .Field("isGrounded", &C::isGrounded, "run time")
      .Field("CrouchHeadPosition", &C::CrouchHeadPosition, "local height of the head, crouched")
      .Field("TimeToCrouch", &C::TimeToCrouch, "per second")
      .Field("crouchStartClips", &C::crouchStartClips, "clips")
      .Field("crouchEndClips", &C::crouchEndClips, "clips")
      .Field("isCrouched", &C::isCrouched, "run time")
      .Field("walkBobSpeed", &C::walkBobSpeed, "radians per second")
      .Field("walkBobAmount", &C::walkBobAmount)
      .Field("sprintBobSpeed", &C::sprintBobSpeed)
      .Field("sprintBobAmount", &C::sprintBobAmount)
      .Field("crouchBobSpeed", &C::crouchBobSpeed)
      .Field("crouchBobAmount", &C::crouchBobAmount)
      .Field("currentBobSpeed", &C::currentBobSpeed, "run time")
      .Field("currentBobAmount", &C::currentBobAmount, "run time")
      .Field("bobTimer", &C::bobTimer, "run time")
      .Field("footstepLayer", &C::footstepLayer, "layer mask")
      .Field("baseStepSpeed", &C::baseStepSpeed, "seconds")
      .Field("crouchStepMultiplier", &C::crouchStepMultiplier)
      .Field("sprintStepMultiplier", &C::sprintStepMultiplier)
      .Field("woodClips", &C::woodClips, "clips")
      .Field("metalClips", &C::metalClips, "clips")
      .Field("grassClips", &C::grassClips, "clips")
      .Field("defaultClips", &C::defaultClips, "clips")
      .Field("footstepTimer", &C::footstepTimer, "run time")
      .Field("interactionPoint", &C::interactionPoint, "viewport point, 0..1")
      .Field("interactionDistance", &C::interactionDistance, "m")
      .Field("interactionLayer", &C::interactionLayer, "layer mask")
      .Field("interactionButton", &C::interactionButton)
      .Field("crosshairObject", &C::crosshairObject)
      .Field("promptText", &C::promptText)
      .Field("currentInteractable", &C::currentInteractable, "run time")
      .Field("defaultCrosshair", &C::defaultCrosshair, "run time")
      .Field("defaultCrosshairSize", &C::defaultCrosshairSize, "run time")
      .Field("m_Transform", &C::m_Transform, "run time")
      .Field("_controller", &C::_controller, "run time")
      .Field("_controllerAudioSource", &C::_controllerAudioSource, "run time")
      .Field("_moveInput", &C::_moveInput, "run time")
      .Field("inputDirection", &C::inputDirection, "run time")
      .Field("_velocity", &C::_velocity, "run time")
      .Field("_sprint", &C::_sprint, "run time")
      .Field("_jump", &C::_jump, "run time")
      .Field("_crouch", &C::_crouch, "run time")
      .Field("_interact", &C::_interact, "run time")
      .Field("_currentSpeed", &C::_currentSpeed, "run time")
      .Field("targetSpeed", &C::targetSpeed, "run time")
      .Field("defaultHeadYLocalPosition", &C::defaultHeadYLocalPosition, "run time")
      .Field("defaultControllerHeight", &C::defaultControllerHeight, "run time")
      .Field("controllerLoweringAmount", &C::controllerLoweringAmount, "run time")
      .Field("_fpsCamera", &C::_fpsCamera, "run time")
      .Operation("SetTheMessageText", &C::SetTheMessageText)
      .Operation("ResetInteraction", &C::ResetInteraction);
}

// ---- Creation and inputs ----

void FirstPersonController::Awake() {
  GameObject& self = gameObject();
  m_Transform = &transform();
  _controller = self.GetComponent<Platform::CharacterController>();
  _fpsCamera = self.GetComponent<FirstPersonCamera>();
  _controllerAudioSource = self.GetComponent<Platform::AudioSource>();
  if (!_controllerAudioSource) {
    // Without a source of its own every sound would go nowhere; one that only plays one-shots.
    auto& source = self.AddComponent<Platform::AudioSource>();
    source.playOnAwake = false;
    _controllerAudioSource = &source;
  }
  if (!_controller) {
    Platform::LogError("FirstPersonController on '" + self.name +
                       "' needs a CharacterController on the same object; it will not move.");
  }
  if (Platform::Transform* head = CameraTarget()) {
    // The standing height of the head: Crouch measures its lowering from it and eases back to it.
    defaultHeadYLocalPosition = head->localPosition.y;
  }
  if (_controller) defaultControllerHeight = _controller->height;
  if (UseInteraction) {
    if (interactionButton) interactionButton->SetActive(false);
    if (crosshairObject) {
      // Remembered so that ResetInteraction, and objects without an icon of their own, can bring
      // the original crosshair back.
      defaultCrosshair = crosshairObject->sprite;
      if (auto* rect = crosshairObject->rectTransform()) defaultCrosshairSize = rect->sizeDelta;
    }
  }
}

void FirstPersonController::GetInputs(glm::vec2 _moveVector, bool _Sprint, bool _Jump, bool _Crouch,
                                      bool _Interact) {
  // Sprinting replaces the stick with full forward, so it runs straight ahead even with the stick
  // released and ignores sideways input.
  _moveInput = _Sprint ? glm::vec2(0.0f, 1.0f) : _moveVector;
  _sprint = _Sprint;
  _jump = _Jump;
  _crouch = _Crouch;
  _interact = _Interact;
}

// Seconds until the next footstep. Crouch is tested first, so it wins when both flags are set. A
// base of 0.5 s with a sprint multiplier of 0.6 gives a step every 0.3 s.
float FirstPersonController::GetCurrentOffset() const {
  if (_crouch) return baseStepSpeed * crouchStepMultiplier;
  if (_sprint) return baseStepSpeed * sprintStepMultiplier;
  return baseStepSpeed;
}

// ---- Frame step ----

void FirstPersonController::Update() {
  if (!_controller) return;
  // Move runs before Jump, so a take-off speed set in this frame moves the player from the next
  // one. Headbob follows Crouch because Crouch eases the head toward its rest height and the bob
  // is added on top.
  Move();
  if (CanJump) Jump();
  if (CanCrouch) Crouch();
  if (CanHeadbob) Headbob();
  if (UseFootstep) Footsteps();
}

void FirstPersonController::Move() {
  Platform::CharacterController& mover = *_controller;
  const float dt = Platform::Time::deltaTime();
  // A small downward speed instead of zero keeps the capsule pressed to the ground on slopes and
  // steps. The test for a negative speed leaves a fresh jump alone, as its speed is still
  // positive. This is also where the slope limit raised by Jump is restored.
  if (mover.isGrounded() && _velocity.y < 0.0f) {
    mover.slopeLimit = kGroundedSlopeLimit;
    _velocity.y = kStickToGround;
  }
  // Hitting a ceiling ends the rise at once; otherwise the player would hang there until gravity
  // had used up the upward speed.
  if (!mover.isGrounded() && HasFlag(mover.collisionFlags(), CollisionFlags::Above)) {
    _velocity.y = kStickToGround;
  }

  // A crouch held on by a low ceiling moves at the crouched speed too.
  const bool crouching = _crouch || heldDownByCeiling_;
  targetSpeed = _sprint ? SprintSpeed : crouching ? CrouchSpeed : MoveSpeed;
  const float inputLength2 = _moveInput.x * _moveInput.x + _moveInput.y * _moveInput.y;
  // A released stick eases the speed down to zero instead of stopping dead.
  if (inputLength2 < kNoInput) targetSpeed = 0.0f;

  // Clamped so that a long frame reaches the target at most and does not overshoot it.
  const float ease = Clamp01(SpeedChangeRate * dt);
  _currentSpeed += (targetSpeed - _currentSpeed) * ease;

  glm::vec3 wanted = transform().rotation() * glm::vec3(_moveInput.x, 0.0f, _moveInput.y);
  const float length = glm::length(wanted);
  // Normalized, so the stick gives direction but not pace: (0.3, 0) moves as fast as (1, 0). Very
  // short vectors become zero rather than being divided by almost nothing.
  wanted = length > kNoDirection ? wanted / length : glm::vec3(0.0f);
  // The direction is eased as well, so it can be shorter than 1 during a sharp turn, which slows
  // the player through it.
  inputDirection += (wanted - inputDirection) * ease;

  _velocity.y += Gravity * dt;
  // Horizontal motion and vertical speed go into a single Move call, both scaled by the frame
  // time. Gravity has already been added to the speed above, as metres per second.
  mover.Move(inputDirection * _currentSpeed * dt + _velocity * dt);
}

void FirstPersonController::Jump() {
  // The flag is not consumed here: while it stays true, the player takes off again as soon as the
  // controller is grounded.
  if (!_jump || !_controller->isGrounded()) return;
  _controller->slopeLimit = kJumpSlopeLimit;
  // The speed that gravity brings to zero at JumpHeight, v = sqrt(2gh). Gravity must be negative,
  // or the root has no real value. With a height of 1.2 and gravity of -15 it is sqrt(36) = 6 m/s.
  _velocity.y = std::sqrt(JumpHeight * -2.0f * Gravity);
  PlayRandomClip(jumpClips);
}

void FirstPersonController::Crouch() {
  // Crouching needs the ground; with the button held in the air the code falls through to the
  // standing branch, subject to the ceiling test.
  if (_crouch && _controller->isGrounded()) {
    controllerLoweringAmount = defaultHeadYLocalPosition - CrouchHeadPosition;
    // The capsule shrinks by as much as the head sinks: head 1.6 to 0.9 lowers a capsule of 2.0 to
    // 1.3. It does so at once, while the head eases down over several frames. The max keeps the
    // height from going negative.
    SetCapsuleHeight(std::max(defaultControllerHeight - controllerLoweringAmount, 0.0f));
    EaseHeadTowards(CrouchHeadPosition);
    // The flag changes once per crouch, so the clip plays at the start and not on each frame held.
    if (!isCrouched) {
      isCrouched = true;
      PlayRandomClip(crouchStartClips);
    }
    heldDownByCeiling_ = false;
    return;
  }
  // Standing up into a low ceiling would wedge the capsule in it, on the ground and in a jump
  // alike: stay down until there is room.
  heldDownByCeiling_ = isCrouched && !HasRoomToStand();
  if (heldDownByCeiling_) {
    EaseHeadTowards(CrouchHeadPosition);
    return;
  }
  // Runs on ordinary standing frames too, where the height is unchanged and the ease draws the
  // head back after the bob.
  SetCapsuleHeight(defaultControllerHeight);
  EaseHeadTowards(defaultHeadYLocalPosition);
  if (isCrouched) {
    isCrouched = false;
    PlayRandomClip(crouchEndClips);
  }
}

void FirstPersonController::Headbob() {
  if (!_controller->isGrounded()) return;
  if (_crouch) {
    currentBobSpeed = crouchBobSpeed;
    currentBobAmount = crouchBobAmount;
  } else if (_sprint) {
    currentBobSpeed = sprintBobSpeed;
    currentBobAmount = sprintBobAmount;
  } else {
    currentBobSpeed = walkBobSpeed;
    currentBobAmount = walkBobAmount;
  }
  // Each axis is tested by itself, so a slight stick movement produces no bob. The speed and
  // amount above are updated even then.
  if (std::abs(_moveInput.x) <= kBobInput && std::abs(_moveInput.y) <= kBobInput) return;
  // bobTimer is the phase of the sine in radians, so the speed sets the rhythm: at 14 radians per
  // second a full bob takes about 0.45 s. It keeps its value while the player stands, and the bob
  // resumes from there.
  bobTimer += Platform::Time::deltaTime() * currentBobSpeed;
  if (Platform::Transform* head = CameraTarget()) {
    head->localPosition += glm::vec3(0.0f, std::sin(bobTimer) * currentBobAmount, 0.0f);
  }
}

void FirstPersonController::Footsteps() {
  if (!_controller->isGrounded()) return;
  if (_moveInput.x * _moveInput.x + _moveInput.y * _moveInput.y < kNoInput) return;
  // Counts down only while walking on the ground; a pause or a jump keeps the remaining time for
  // the next step.
  footstepTimer -= Platform::Time::deltaTime();
  if (footstepTimer > 0.0f) return;

  Platform::Transform* head = CameraTarget();
  // Starting at the head puts the ray's origin well above the floor; the player's own capsule is
  // skipped by Cast.
  const glm::vec3 from = head ? head->position() : transform().position();
  if (auto hit = Cast({from, {0.0f, -1.0f, 0.0f}}, kFootstepProbe, footstepLayer)) {
    const GameObject& ground = *hit->gameObject;
    // Ground with none of the three tags uses the default clips. A pointer selects the list
    // without copying it.
    const std::vector<std::string>* clips = &defaultClips;
    if (ground.CompareTag(kGrassTag)) {
      clips = &grassClips;
    } else if (ground.CompareTag(kMetalTag)) {
      clips = &metalClips;
    } else if (ground.CompareTag(kWoodTag)) {
      clips = &woodClips;
    }
    using MirelGames::Briskwork::Controllers::SaveData;
    const float volume = SaveData::Instance ? SaveData::Instance->SFXVolume : 1.0f;
    PlayRandomClip(*clips, volume);
  }
  // Restarted even when the ray found no ground, so the probe runs at step rate and not on every
  // frame.
  footstepTimer = GetCurrentOffset();
}

// ---- Late step ----

void FirstPersonController::LateUpdate() {
  Grounded();
  if (!UseInteraction) return;
  InteractionCheck();
  InteractionInput();
}

void FirstPersonController::Grounded() {
  // A separate test from the controller's own isGrounded: the origin is at the capsule's foot, and
  // ground up to 0.4 m below counts. Its result drives the landing sound, while movement uses the
  // controller's flag.
  const bool hit = Cast({transform().position(), {0.0f, -1.0f, 0.0f}}, kLandingProbe,
                        Platform::kDefaultRaycastLayers)
                       .has_value();
  // Plays on the change from air to ground, so isGrounded must be updated after this test.
  if (hit && !isGrounded) PlayRandomClip(landClips);
  isGrounded = hit;
}

void FirstPersonController::InteractionCheck() {
  Platform::Ray ray;
  std::optional<Platform::RaycastHit> hit;
  // Cast against the default layers rather than the interaction layer alone, so a wall in front of
  // an object blocks the focus. Without a camera there is no hit, and any focus is dropped below.
  if (InteractionRay(ray)) hit = Cast(ray, interactionDistance, Platform::kDefaultRaycastLayers);

  if (hit && hit->gameObject->layer == Interactable::kInteractableLayer) {
    // With a weapon in hand nothing new is focused and the focus stays while the ray stays on
    // the interaction layer.
    if (Game_Manager::instance && Game_Manager::instance->ISholdWeapon) return;
    GameObject& target = *hit->gameObject;
    // An object on the interaction layer without an Interactable cannot be focused: like a
    // wall, it takes the focus away from whatever was focused before.
    if (Interactable* found = target.GetComponent<Interactable>()) {
      const bool alreadyFocused =
          currentInteractable && &currentInteractable->gameObject() == &target;
      // Focus is taken once per object; repeating it on each frame would fire Focus and OnFocus
      // again and again.
      if (!alreadyFocused) TakeFocus(*found);
      return;
    }
  }
  // showsFocus_ covers a focused object that has been destroyed: its reference tests empty, but
  // the button and prompt are still on screen and need clearing.
  if (currentInteractable || showsFocus_) ResetInteraction();
}

void FirstPersonController::TakeFocus(Interactable& found) {
  currentInteractable = &found;
  showsFocus_ = true;
  if (Game_Manager::instance) Game_Manager::instance->CurrentGameManagerinteractable = &found;
  if (interactionButton) interactionButton->SetActive(true);
  // A car is entered with its own button, not the interact button.
  if (found.gameObject().GetComponent<Platform::Vehicle>()) {
    if (Game_Manager::instance && Game_Manager::instance->SitInCarButton) {
      Game_Manager::instance->SitInCarButton->SetActive(true);
    }
    if (interactionButton) interactionButton->SetActive(false);
  }
  // The previous object's prompt is not this one's.
  if (promptText) promptText->SetText("");
  // Reads currentInteractable, so it must come after the assignment above, and after the clearing
  // because it writes nothing when the object has no message delegate.
  SetTheMessageText();

  // Focus and the OnFocus listeners may destroy the object, so it is tested again after each of
  // them before further use.
  const Platform::Ref<Interactable> focused = &found;
  focused->Focus();
  if (focused) focused->OnFocus.Invoke();
  if (!focused) return;
  if (!focused->promptIcon.empty()) {
    ShowCrosshair(focused->promptIcon, focused->IconSize);
  } else {
    ShowCrosshair(defaultCrosshair, defaultCrosshairSize);
  }
}

void FirstPersonController::ResetInteraction() {
  if (currentInteractable) {
    // The focus is cleared before the callbacks run, so a callback that ends up here again finds
    // nothing to leave and LooseFocus is not repeated.
    const Platform::Ref<Interactable> leaving = currentInteractable;
    currentInteractable.Reset();
    leaving->LooseFocus();
    if (leaving) leaving->OnLooseFocus.Invoke();
  }
  // A callback may have set a new focus in the meantime; clearing again keeps the reference
  // consistent with the interface reset below.
  currentInteractable.Reset();
  showsFocus_ = false;
  if (interactionButton) interactionButton->SetActive(false);
  if (promptText) promptText->SetText("");
  ShowCrosshair(defaultCrosshair, defaultCrosshairSize);
}

void FirstPersonController::InteractionInput() {
  // A press is used once: if the input stops writing (its component switched off by the very
  // interaction), the press must not repeat on every later frame.
  const bool pressed = std::exchange(_interact, false);
  // The press has already been taken, so one made with nothing in focus is dropped and not saved
  // for the next object.
  if (!pressed || !currentInteractable) return;
  Platform::Ray ray;
  if (!InteractionRay(ray)) return;
  // This ray uses the interactionLayer mask, unlike the focus ray, so objects outside the mask do
  // not stop it.
  const auto hit = Cast(ray, interactionDistance, interactionLayer);
  if (!hit) return;
  // The press acts on what the ray hits now: only when that is the focused object.
  if (hit->gameObject->GetComponent<Interactable>() != currentInteractable.Get()) return;
  // Interact may destroy the object or change the focus; the local reference keeps the event on
  // the object that was used, if it still exists. The sound below plays either way.
  const Platform::Ref<Interactable> target = currentInteractable;
  target->Interact();
  if (target) target->OnInteract.Invoke();
  if (GmHelper::Ins && GmHelper::Ins->soundManagerHelper) {
    GmHelper::Ins->soundManagerHelper->PlaySFX("pick");
  }
}

void FirstPersonController::SetTheMessageText() {
  // Without a delegate the prompt is left alone, which after TakeFocus means empty.
  if (!currentInteractable || !currentInteractable->InteractableDelegateEvent) return;
  currentInteractable->promptMessage = currentInteractable->InteractableDelegateEvent();
  if (promptText && currentInteractable) promptText->SetText(currentInteractable->promptMessage);
}

// ---- Helpers ----

std::optional<Platform::RaycastHit> FirstPersonController::Cast(
    const Platform::Ray& ray, float distance, std::uint32_t mask,
    Platform::QueryTriggerInteraction triggers) const {
  // The rays start inside or on the player's own capsule; it never counts.
  for (const Platform::RaycastHit& hit :
       Platform::Physics::RaycastAll(ray, distance, mask, triggers)) {
    // Hits without a game object are passed over too, which is why callers use hit->gameObject
    // without testing it. The first hit left in RaycastAll's order is the result.
    if (hit.collider == _controller.Get() || !hit.gameObject) continue;
    return hit;
  }
  return std::nullopt;
}

bool FirstPersonController::InteractionRay(Platform::Ray& ray) const {
  const Platform::Camera* camera =
      _fpsCamera ? _fpsCamera->MainCamera() : Platform::Camera::FindMain(gameObject().engine());
  // On false the ray is left unset, so callers must check the result before casting. The fallback
  // to the main camera applies when there is no FirstPersonCamera component, not when that
  // component has no camera.
  if (!camera) return false;
  ray = camera->ViewportPointToRay({interactionPoint.x, interactionPoint.y});
  return true;
}

bool FirstPersonController::HasRoomToStand() const {
  // Must be called while the capsule still has its crouched height, because the rise is measured
  // from it. A capsule already at standing height needs no test.
  const Platform::CharacterController& mover = *_controller;
  const float crouchedHeight = mover.height;
  const float rise = defaultControllerHeight - crouchedHeight;
  if (rise <= 0.0f) return true;
  // Rays up from inside the crouched capsule, at its centre and around its rim, as far as the
  // standing capsule's top (plus its skin).
  const glm::vec3 base = transform().position() + glm::vec3(0.0f, crouchedHeight * 0.5f, 0.0f);
  // With a standing height of 2.0, a crouched height of 1.3 and a skin of 0.08, the rays start at
  // 0.65 and reach 1.43, ending at 2.08 above the feet.
  const float reach = defaultControllerHeight - crouchedHeight * 0.5f + mover.skinWidth;
  // Slightly inside the radius, so a wall the player is leaning against is not taken for a
  // ceiling.
  const float rim = mover.radius * 0.9f;
  const std::array<glm::vec3, 5> offsets{glm::vec3(0.0f), glm::vec3(rim, 0.0f, 0.0f),
                                         glm::vec3(-rim, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, rim),
                                         glm::vec3(0.0f, 0.0f, -rim)};
  for (const glm::vec3& offset : offsets) {
    const Platform::Ray up{base + offset, {0.0f, 1.0f, 0.0f}};
    // Trigger volumes do not block movement, so they must not keep the player crouched.
    if (Cast(up, reach, Platform::kDefaultRaycastLayers, Platform::QueryTriggerInteraction::Ignore))
      return false;
  }
  return true;
}

// Null without a camera component or a head pivot; callers test for it and then skip the head or
// use the player's own position.
Platform::Transform* FirstPersonController::CameraTarget() const {
  return _fpsCamera ? _fpsCamera->CameraTarget.Get() : nullptr;
}

void FirstPersonController::EaseHeadTowards(float height) {
  Platform::Transform* head = CameraTarget();
  if (!head) return;
  const float ease = Clamp01(TimeToCrouch * Platform::Time::deltaTime());
  // Changes y alone and moves by a fraction of the remaining distance, so x and z keep their
  // values.
  head->localPosition += glm::vec3(0.0f, (height - head->localPosition.y) * ease, 0.0f);
}

void FirstPersonController::SetCapsuleHeight(float height) {
  _controller->height = height;
  // The centre at half the height keeps the bottom of the capsule at the object's origin: going
  // from 2.0 to 1.3 lowers the top and leaves the feet on the ground.
  _controller->center = {0.0f, height * 0.5f, 0.0f};
}

void FirstPersonController::PlayRandomClip(const std::vector<std::string>& clips, float volume) {
  if (clips.empty() || !_controllerAudioSource) return;
  // The range includes both ends, hence size - 1; the check for an empty list above keeps that
  // from wrapping around.
  std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
  const std::string& path = clips[pick(random_)];
  auto clip = gameObject().engine().System<Platform::AudioSystem>().LoadClip(path);
  if (clip) _controllerAudioSource->PlayOneShot(std::move(clip), volume);
}

void FirstPersonController::ShowCrosshair(const std::string& sprite, glm::vec2 size) {
  if (!crosshairObject) return;
  crosshairObject->sprite = sprite;
  // Sprite and size are set together, because icons have sizes of their own and the previous one
  // would stretch the new sprite.
  if (auto* rect = crosshairObject->rectTransform()) rect->sizeDelta = size;
}
