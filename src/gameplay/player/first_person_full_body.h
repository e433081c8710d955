#pragma once
// An animated full body under the first-person camera (optional). On the first frame it spawns
// `bodyPrefab` under the player object at the world origin, moved by `bodyOffset`; every frame
// it feeds the body's animator from FirstPersonPlayerInput: floats "MoveX", "MoveY" (damped)
// and bools "Crouch", "Sprint".

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class FirstPersonPlayerInput;

class FirstPersonFullBody : public Platform::Component {
  COMPONENT(FirstPersonFullBody, Platform::Component)

 public:
  static constexpr float kDampTime = 0.1f;  // seconds

  // ---- Fields, in the order of the scene data ----
  std::string bodyPrefab;  // prefab resource path ("Prefabs/PlayerBody")
  glm::vec3 bodyOffset{0.0f};
  float blendSpeed = 1.0f;
  Platform::Ref<Platform::Transform> fullBody;  // the spawned body
  Platform::Ref<Platform::Animator> bodyAnim;
  float _animMoveX = 0.0f;
  float _animMoveY = 0.0f;
  std::int32_t _animIDMoveX = 0;
  std::int32_t _animIDMoveY = 0;
  std::int32_t _animIDCrouch = 0;
  std::int32_t _animIDSprint = 0;
  Platform::Ref<FirstPersonPlayerInput> playerInput;

 protected:
  void Start() override;
  void Update() override;
};
