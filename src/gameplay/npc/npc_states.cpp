/*
 * Moves a character's animation and heading toward the state it is in, through EnterState. For
 * walking and running one call is one step scaled by the frame time, so the state has to be
 * entered again on each frame for the turn and the gait to keep progressing. Idle hands the same
 * two animator parameters to tweens instead. A gesture spans two calls: EnterState raises layer 1
 * and fires the trigger, UpdateState drops the layer again.
 */
#include "gameplay/npc/npc_states.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace NPC_Behaviour {

namespace {

constexpr float kTurnRate = 180.0f * 20.0f;  // degrees per second, and the slerp factor per s
constexpr float kBlendRate = 15.0f;          // lerp factor per second of the gait parameters

float DeltaTime(const Platform::Component& c) {
  return static_cast<float>(c.gameObject().engine().time().deltaTime);
}

// The rotation looking along the agent's next step, or none when that step is zero.
bool LookAlongNextStep(const Platform::NavMeshAgent& agent, glm::quat& target) {
  const glm::vec3 direction = NextPosition(agent) - agent.transform().position();
  // A standing agent has no direction to normalize; the caller then leaves the character's heading
  // as it is.
  if (glm::length(direction) < 1e-6f) return false;
  target = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
  return true;
}

// The step is a fraction of the remaining distance: at 60 frames per second t is 15 / 60 = 0.25,
// so a quarter of the gap closes per call. The clamp makes a frame longer than 1/15 s land on the
// target instead of overshooting it.
void EaseGait(Platform::Animator& controller, float blend, float velX, float dt) {
  const float t = std::clamp(dt * kBlendRate, 0.0f, 1.0f);
  const float b = controller.GetFloat("Blend");
  const float v = controller.GetFloat("Vel_x");
  controller.SetFloat("Blend", b + (blend - b) * t);
  controller.SetFloat("Vel_x", v + (velX - v) * t);
}

}  // namespace

glm::vec3 NextPosition(const Platform::NavMeshAgent& agent) {
  return agent.transform().position() + agent.velocity() * DeltaTime(agent);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // q and -q are the same rotation, so the absolute value yields the smaller angle, 0 to 180
  // degrees.
  const float dot = std::abs(glm::dot(from, to));
  const float angle = dot > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
  if (angle == 0.0f) return to;
  // With 90 degrees to go and 60 allowed the factor is 2/3; with 30 to go it is capped at 1 and
  // lands exactly on `to`. The zero angle was returned above, so the division is defined.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

void IdleState::EnterState(Platform::Animator& controller, Platform::NavMeshAgent&) {
  // Entered every idle frame: the newest ease replaces the one before.
  blend_.Kill();
  velX_.Kill();
  // The tween callbacks run after this call returns, so they hold a Ref and test it before use.
  Platform::Ref<Platform::Animator> animator = &controller;
  blend_ = Platform::Tweens::Float(controller.GetFloat("Blend"), kRestValue, kSeconds,
                                   [animator](float v) {
                                     if (animator) animator->SetFloat("Blend", v);
                                   })
               .SetLink(controller);
  velX_ = Platform::Tweens::Float(controller.GetFloat("Vel_x"), kRestValue, kSeconds,
                                  [animator](float v) {
                                    if (animator) animator->SetFloat("Vel_x", v);
                                  })
              .SetLink(controller);
}

void WalkForwardState::EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) {
  agent.speed = kSpeed;
  const float dt = DeltaTime(agent);
  Platform::Transform& body = agent.transform();
  if (glm::quat target; LookAlongNextStep(agent, target)) {
    body.SetRotation(glm::slerp(body.rotation(), target, std::min(dt * kTurnRate, 1.0f)));
  }
  EaseGait(controller, kBlend, kVelX, dt);
}

void RunState::EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) {
  agent.speed = kSpeed;
  const float dt = DeltaTime(agent);
  Platform::Transform& body = agent.transform();
  if (glm::quat target; LookAlongNextStep(agent, target)) {
    body.SetRotation(RotateTowards(body.rotation(), target, dt * kTurnRate));
  }
  EaseGait(controller, kBlend, kVelX, dt);
}

void GestureState1::EnterState(Platform::Animator& controller, Platform::NavMeshAgent&) {
  controller.SetTrigger("Gesture1");
  controller.SetLayerWeight(1, 1.0f);
}

void GestureState1::UpdateState(Platform::Animator& controller) {
  controller.SetLayerWeight(1, 0.0f);
}

void GestureState2::EnterState(Platform::Animator& controller, Platform::NavMeshAgent&) {
  controller.SetLayerWeight(1, 1.0f);
  controller.SetTrigger("Gesture2");
}

void GestureState2::UpdateState(Platform::Animator& controller) {
  controller.SetLayerWeight(1, 0.0f);
}

}  // namespace NPC_Behaviour
