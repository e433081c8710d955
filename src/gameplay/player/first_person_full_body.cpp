/*
 * Spawns a body model under the player at start and then drives its animator from the player's
 * input each frame. Start fills the references to the animator and the input component, and Update
 * relies on both. If the prefab, its animator or the input component is missing, Update does
 * nothing and the player simply has no animated body. Movement is only read here, never changed.
 */
#include "gameplay/player/first_person_full_body.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

#include "gameplay/player/first_person_player_input.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace {

constexpr std::string_view kMoveX = "MoveX";
constexpr std::string_view kMoveY = "MoveY";
constexpr std::string_view kCrouch = "Crouch";
constexpr std::string_view kSprint = "Sprint";

// Folds the upper half of the 64-bit hash into the lower, so every bit counts in the 32-bit id,
// which may be negative. std::hash promises no fixed values between library implementations, so
// these ids must not be saved.
std::int32_t ParameterId(std::string_view name) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  return static_cast<std::int32_t>(hash ^ (hash >> 32));
}

}  // namespace

void FirstPersonFullBody::Reflect(Platform::TypeBuilder<FirstPersonFullBody>& type) {
  using C = FirstPersonFullBody;
  type.Field("bodyPrefab", &C::bodyPrefab, "prefab path")
      .Field("bodyOffset", &C::bodyOffset, "m")
      .Field("blendSpeed", &C::blendSpeed, "factor on the damping time step")
      .Field("fullBody", &C::fullBody, "run time")
      .Field("bodyAnim", &C::bodyAnim, "run time")
      .Field("_animMoveX", &C::_animMoveX, "run time")
      .Field("_animMoveY", &C::_animMoveY, "run time")
      .Field("_animIDMoveX", &C::_animIDMoveX, "run time")
      .Field("_animIDMoveY", &C::_animIDMoveY, "run time")
      .Field("_animIDCrouch", &C::_animIDCrouch, "run time")
      .Field("_animIDSprint", &C::_animIDSprint, "run time")
      .Field("playerInput", &C::playerInput, "run time");
}

void FirstPersonFullBody::Start() {
  const auto prefab = Platform::Resources::LoadPrefab(bodyPrefab);
  if (!prefab) {
    Platform::LogWarning("FirstPersonFullBody on '" + gameObject().name + "': no body prefab at '" +
                         bodyPrefab + "'.");
  } else {
    Platform::GameObject& body = Platform::Instantiate(*prefab, &transform());
    body.transform().SetPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation. It is set before the offset, so the
    // move does not start from a rotation left by the prefab or the parent.
    body.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body.transform().Translate(bodyOffset);
    fullBody = &body.transform();
    // The animator may sit on a child of the prefab's root; if none is found the body stays but is
    // not animated.
    bodyAnim = body.GetComponentInChildren<Platform::Animator>();
  }
  _animIDMoveX = ParameterId(kMoveX);
  _animIDMoveY = ParameterId(kMoveY);
  _animIDCrouch = ParameterId(kCrouch);
  _animIDSprint = ParameterId(kSprint);
  playerInput = gameObject().GetComponent<FirstPersonPlayerInput>();
}

void FirstPersonFullBody::Update() {
  // Covers a failed prefab load as well, since bodyAnim is set only after a successful spawn.
  if (!bodyAnim || !playerInput) return;
  const glm::vec2 move = playerInput->MoveInput;
  // Keeps the blend inputs within -1 to 1 whatever the input source delivers: a stick value of 1.2
  // becomes 1.
  _animMoveX = std::clamp(move.x, -1.0f, 1.0f);
  _animMoveY = std::clamp(move.y, -1.0f, 1.0f);
  // blendSpeed scales the time step and not the damping time: at 2, a frame of 0.02 s counts as
  // 0.04 s against kDampTime, so the blend settles about twice as fast.
  const float step = Platform::Time::deltaTime() * blendSpeed;
  bodyAnim->SetFloat(kMoveX, _animMoveX, kDampTime, step);
  bodyAnim->SetFloat(kMoveY, _animMoveY, kDampTime, step);
  // The flags are switches and are passed without damping. Both come from the input component, not
  // from the controller's own state.
  bodyAnim->SetBool(kCrouch, playerInput->Crouch);
  bodyAnim->SetBool(kSprint, playerInput->Sprint);
}
