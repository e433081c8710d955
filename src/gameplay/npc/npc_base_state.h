#pragma once
// A state of a non-player character: its entry runs every frame the state is selected.

#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"

namespace NPC_Behaviour {

class NpcBaseState {
 public:
  virtual ~NpcBaseState() = default;
  // `controller` is the character's animator, `agent` its navigation agent.
  virtual void EnterState(Platform::Animator& controller, Platform::NavMeshAgent& agent) = 0;
  virtual void UpdateState(Platform::Animator& controller) = 0;
};

}  // namespace NPC_Behaviour
