#pragma once
// The player's body on foot: a capsule character mover that walks, sprints, crouches, jumps
// and falls, bobs the head and plays footsteps by the surface underfoot; and the interaction
// ray through `interactionPoint` of the view that focuses an Interactable, shows its prompt and
// icon, and fires its interaction on the interact press.
//
// It never reads devices: FirstPersonPlayerInput pushes this frame's input through GetInputs.
// Update runs Move, Jump, Crouch, Headbob, Footsteps; LateUpdate runs the landing probe, then
// the interaction check and the interaction press. The same object carries the
// CharacterController, an AudioSource and the FirstPersonCamera.
//
// Clips are resource paths ("Sounds/Footsteps/Wood1"); an empty list plays nothing.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/interaction/interactable.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_types.h"
#include "platform/render/ray.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class FirstPersonCamera;

class FirstPersonController : public Platform::Component {
  COMPONENT(FirstPersonController, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  bool CanJump = true;
  bool CanCrouch = true;
  bool CanHeadbob = true;
  bool UseFootstep = true;
  bool UseInteraction = true;

  float MoveSpeed = 12.0f;        // m/s
  float SprintSpeed = 5.335f;     // m/s
  float CrouchSpeed = 2.5f;       // m/s
  float SpeedChangeRate = 10.0f;  // easing rate of speed and direction, per second

  float JumpHeight = 3.0f;  // m
  float Gravity = -9.8f;    // m/s^2
  std::vector<std::string> jumpClips;
  std::vector<std::string> landClips;
  bool isGrounded = false;  // the landing probe of the previous frame

  float CrouchHeadPosition = 1.0f;  // local height of the camera target when crouched
  float TimeToCrouch = 0.25f;       // easing rate of the camera target height, per second
  std::vector<std::string> crouchStartClips;
  std::vector<std::string> crouchEndClips;
  bool isCrouched = false;

  float walkBobSpeed = 14.0f;  // radians per second
  float walkBobAmount = 0.05f;
  float sprintBobSpeed = 18.0f;
  float sprintBobAmount = 0.11f;
  float crouchBobSpeed = 8.0f;
  float crouchBobAmount = 0.025f;
  float currentBobSpeed = 0.0f;
  float currentBobAmount = 0.0f;
  float bobTimer = 0.0f;

  std::uint32_t footstepLayer = Platform::kDefaultRaycastLayers;  // layers the probe may hit
  float baseStepSpeed = 0.5f;         // seconds between footsteps when walking
  float crouchStepMultiplier = 1.5f;  // factor on the interval when crouched
  float sprintStepMultiplier = 0.6f;  // factor on the interval when sprinting
  std::vector<std::string> woodClips;
  std::vector<std::string> metalClips;
  std::vector<std::string> grassClips;
  std::vector<std::string> defaultClips;
  float footstepTimer = 0.0f;  // seconds until the next footstep

  // Viewport point, x and y 0..1; the player prefab aims it at the centre, where the crosshair is.
  glm::vec3 interactionPoint{0.0f, 0.5f, 0.0f};
  float interactionDistance = 2.0f;  // m
  std::uint32_t interactionLayer = Platform::LayerBit(Interactable::kInteractableLayer);
  Platform::Ref<Platform::GameObject> interactionButton;  // shown while something is focused
  Platform::Ref<Platform::Image> crosshairObject;         // shows the focused object's icon
  Platform::Ref<Platform::Text> promptText;               // prompt line under the crosshair
  Platform::Ref<Interactable> currentInteractable;        // the focused object
  std::string defaultCrosshair;                           // the crosshair's own sprite
  glm::vec2 defaultCrosshairSize{0.0f};                   // the crosshair's own size

  Platform::Ref<Platform::Transform> m_Transform;
  Platform::Ref<Platform::CharacterController> _controller;
  Platform::Ref<Platform::AudioSource> _controllerAudioSource;  // plays every controller sound
  glm::vec2 _moveInput{0.0f};                                   // x sideways, y forward, -1..1
  glm::vec3 inputDirection{0.0f};                               // eased world move direction
  glm::vec3 _velocity{0.0f};                                    // only y ever changes
  bool _sprint = false;
  bool _jump = false;
  bool _crouch = false;
  bool _interact = false;
  float _currentSpeed = 0.0f;
  float targetSpeed = 0.0f;
  float defaultHeadYLocalPosition = 0.0f;  // standing local height of the camera target
  float defaultControllerHeight = 0.0f;    // standing capsule height
  float controllerLoweringAmount = 0.0f;
  Platform::Ref<FirstPersonCamera> _fpsCamera;

  // Seconds between footsteps for the current input.
  float GetCurrentOffset() const;

  // This frame's input; with _Sprint the move input becomes (0, 1), straight ahead.
  void GetInputs(glm::vec2 _moveVector, bool _Sprint, bool _Jump, bool _Crouch, bool _Interact);
  // Refreshes the prompt line from the focused object's prompt provider.
  void SetTheMessageText();
  // Drops the focus: LooseFocus and OnLooseFocus of the focused object, button hidden, prompt
  // cleared, default crosshair.
  void ResetInteraction();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Move();
  void Jump();
  void Crouch();
  void Headbob();
  void Footsteps();
  void Grounded();
  void InteractionCheck();
  void InteractionInput();

  // Takes the focus of `target` (on the interaction layer, not the focused one).
  void TakeFocus(Interactable& target);
  // The nearest hit within `distance` on the layers of `mask`, the player's own capsule left
  // out.
  std::optional<Platform::RaycastHit> Cast(const Platform::Ray& ray, float distance,
                                           std::uint32_t mask,
                                           Platform::QueryTriggerInteraction triggers =
                                               Platform::QueryTriggerInteraction::UseGlobal) const;
  // The main camera's ray through interactionPoint; false without a camera.
  bool InteractionRay(Platform::Ray& ray) const;
  // Nothing solid above the crouched capsule up to the standing capsule's top.
  bool HasRoomToStand() const;
  // The head pivot of the camera, or none.
  Platform::Transform* CameraTarget() const;
  // Eases the head pivot's local height towards `height`.
  void EaseHeadTowards(float height);
  void SetCapsuleHeight(float height);
  // Plays one clip of `clips` chosen at random; an empty list plays nothing.
  void PlayRandomClip(const std::vector<std::string>& clips, float volume = 1.0f);
  void ShowCrosshair(const std::string& sprite, glm::vec2 size);

  std::minstd_rand random_{20261223u};  // clip choice; seeded so runs repeat
  // Crouched with the crouch input off because a low ceiling leaves no room to stand.
  bool heldDownByCeiling_ = false;
  // The screen shows a focus; stays set when the focused object is destroyed (a pick-up that
  // removes itself), so that its button and prompt still go.
  bool showsFocus_ = false;
};
