#pragma once
// The five states of a non-player character. Idle eases the locomotion blend to rest; walking
// and running set the agent's pace, turn the character toward where the agent goes next and
// ease "Blend" and "Vel_x" toward their gait; the gestures play on animation layer 1.

#include "gameplay/npc/npc_base_state.h"
#include "platform/tween/tween_handle.h"

namespace NPC_Behaviour {

class IdleState final : public NpcBaseState {
 public:
  static constexpr float kRestValue = 0.001f;
  static constexpr float kSeconds = 0.1f;

  void EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) override;
  void UpdateState(Platform::Animator&) override {}

 private:
  Platform::TweenHandle blend_;
  Platform::TweenHandle velX_;
};

class WalkForwardState final : public NpcBaseState {
 public:
  static constexpr float kSpeed = 1.4f;  // m/s
  static constexpr float kBlend = -0.3f;
  static constexpr float kVelX = 6.4f;

  void EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) override;
  void UpdateState(Platform::Animator&) override {}
};

class RunState final : public NpcBaseState {
 public:
  static constexpr float kSpeed = 2.5f;  // m/s
  static constexpr float kBlend = -0.2f;
  static constexpr float kVelX = 11.4f;

  void EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) override;
  void UpdateState(Platform::Animator&) override {}
};

class GestureState1 final : public NpcBaseState {
 public:
  void EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) override;
  void UpdateState(Platform::Animator& controller) override;
};

class GestureState2 final : public NpcBaseState {
 public:
  void EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) override;
  void UpdateState(Platform::Animator& controller) override;
};

// Where the agent puts the character this frame: its position moved on by the agent's
// velocity.
glm::vec3 NextPosition(const Platform::NavMeshAgent& agent);
// The bounded turn of the run: at most `maxDegrees` from `from` toward `to`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

}  // namespace NPC_Behaviour
