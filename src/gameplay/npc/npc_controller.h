#pragma once
// A non-player character (a house owner, a guard): patrols its way points, follows the thief
// its FollowThePerson notices (walking, or running from afar), stops within punching range and
// punches once a second. Each punch that lands (`damagePlayer`, bound to the punch animation's
// impact) lowers the thief's health bar by 0.05 and shakes the first-person camera; the punch
// that empties the bar loses the level.
//
// The agent finds the path; this controller turns and places the character itself. A dead
// character stops where it fell: no more punches, its agent off. An empty way-point list
// makes it stand still (said once in the log).

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/npc/controller_type.h"
#include "gameplay/npc/npc_states.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"

class CharacterDamage;
class FollowThePerson;

namespace NPC_Behaviour {

class NpcController : public Platform::Component {
  COMPONENT(NpcController, Platform::Component)

 public:
  static inline const std::string Punch = "Punch";  // the punch trigger
  static constexpr float kPunchDamage = 0.05f;      // of the health bar's fill
  static constexpr float kPunchInterval = 1.0f;     // s

  // ---- Fields, in the order of the scene data ----
  ControllerType controllerType = ControllerType::SequentialAI;
  Platform::Ref<Platform::AudioSource> audioSource;
  Platform::Ref<Platform::GameObject> wayPointParent;  // its children are the way points
  std::vector<Platform::Ref<Platform::Transform>> pointToMoveList;
  Platform::EventList<> gesture1;
  Platform::EventList<> gesture2;
  NpcBaseState* _npcState = nullptr;
  std::unique_ptr<IdleState> idleState = std::make_unique<IdleState>();
  std::unique_ptr<WalkForwardState> _walkForwardState = std::make_unique<WalkForwardState>();
  std::unique_ptr<RunState> runState = std::make_unique<RunState>();
  std::unique_ptr<GestureState1> gestureState1 = std::make_unique<GestureState1>();
  std::unique_ptr<GestureState2> gestureState2 = std::make_unique<GestureState2>();
  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::NavMeshAgent> _agent;
  bool _run = false;
  Platform::Ref<Platform::Transform> currentPointToMove;
  std::int32_t currentIndex = -1;
  bool isReverse = false;
  Platform::Ref<CharacterDamage> damage;
  Platform::Ref<FollowThePerson> followThePerson;
  Platform::Ref<Platform::Image> playerHealth;  // fill 0..1 is the thief's health
  float punchTimer = kPunchInterval;
  bool isBlendTree = false;
  float shakeDuration = 0.05f;   // s
  float shakeIntensity = 0.01f;  // m
  Platform::Ref<Platform::Transform> cameraTransform;
  glm::vec3 originalPosition{0.0f};
  Platform::RoutineHandle shakeCoroutine;

  void damagePlayer();
  void Shake();

  Platform::Transform* GetTheNextPointToMove();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void InitTheWayPoints();
  void NPC_Animation();
  void UpdateTheDestination();
  void Patrol();
  void CheckTheTime();
  void Select(NpcBaseState& state);
  void StopForGood();
  void EndShake();
  void UndoShakeOffset();
  bool Dead() const;
  Platform::Routine ShakeRoutine();

  bool stoppedForGood_ = false;
  bool warnedNoWayPoints_ = false;
  glm::vec3 shakeOffset_{0.0f};  // the displacement the running shake has added
  std::minstd_rand random_{20261225u};
};

}  // namespace NPC_Behaviour
