/*
 * Drives a character between patrol, chase and punch on top of a navigation agent. Awake and Start
 * gather the components and way points. Each Update of a living character first picks the
 * animation state and then lets UpdateTheDestination set the goal and perhaps halt the agent, so
 * the animation works with the _run flag left by the frame before. LateUpdate then moves the
 * character to where the agent steps. FollowThePerson supplies the decision to chase and the
 * distances, while punch damage and the camera shake enter separately, through damagePlayer and
 * Shake.
 */
#include "gameplay/npc/npc_controller.h"

#include "framework/game_controller/game_manager.h"
#include "gameplay/npc/follow_the_person.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/weapons/character_damage.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::GameManager;

namespace NPC_Behaviour {

namespace {
constexpr float kIdleDistance = 0.2f;     // m left on the path: stand
constexpr float kArrivedDistance = 0.5f;  // m left on the path: the way point is reached
constexpr double kShakeStep = 0.01;       // s between camera positions
}  // namespace

void NpcController::Reflect(Platform::TypeBuilder<NpcController>& type) {
  type.Field("controllerType", &NpcController::controllerType, "RandomAI or SequentialAI")
      .Field("audioSource", &NpcController::audioSource)
      .Field("wayPointParent", &NpcController::wayPointParent, "children in order")
      .Field("gesture1", &NpcController::gesture1)
      .Field("gesture2", &NpcController::gesture2)
      .Field("playerHealth", &NpcController::playerHealth, "fill 0..1")
      .Field("punchTimer", &NpcController::punchTimer, "s; 1")
      .Field("shakeDuration", &NpcController::shakeDuration, "s; 0.05")
      .Field("shakeIntensity", &NpcController::shakeIntensity, "m; 0.01")
      .Operation("damagePlayer", &NpcController::damagePlayer)
      .Operation("Shake", &NpcController::Shake);
}

void NpcController::Awake() {
  _agent = gameObject().GetComponent<Platform::NavMeshAgent>();
  followThePerson = gameObject().GetComponent<FollowThePerson>();
  _animator = gameObject().GetComponentInChildren<Platform::Animator>(true);
  damage = gameObject().GetComponent<CharacterDamage>();
  if (!audioSource) audioSource = gameObject().GetComponent<Platform::AudioSource>();
}

void NpcController::Start() {
  if (_agent) {
    // The agent is told not to write the transform itself; LateUpdate does it, and so can withhold
    // the step while the character punches.
    _agent->updatePosition = false;
    _agent->updateRotation = false;
  }
  InitTheWayPoints();
  damage = gameObject().GetComponent<CharacterDamage>();
  currentIndex = -1;
}

void NpcController::InitTheWayPoints() {
  pointToMoveList.clear();
  if (!wayPointParent) return;
  for (Platform::Transform* child : wayPointParent->transform().children()) {
    pointToMoveList.emplace_back(child);
  }
}

bool NpcController::Dead() const {
  return damage && damage->isDead;
}

void NpcController::Update() {
  if (Dead()) {
    StopForGood();
    return;
  }
  if (!_agent || !_animator || !followThePerson) return;
  NPC_Animation();
  UpdateTheDestination();
}

void NpcController::StopForGood() {
  if (stoppedForGood_) return;
  stoppedForGood_ = true;
  if (_agent) {
    _agent->ResetPath();
    _agent->isStopped = true;
    _agent->SetEnabled(false);
  }
}

void NpcController::Select(NpcBaseState& state) {
  _npcState = &state;
  // EnterState runs on every call, not only when the state changes, so states have to bear
  // repeated entry. Update has checked _animator and _agent before this is reached.
  state.EnterState(*_animator, *_agent);
}

void NpcController::NPC_Animation() {
  const float remaining = _agent->remainingDistance();
  // _run is a latch: CheckTheTime sets it and arrival within 0.5 m clears it here, so a guard does
  // not drop back to walking each time the player comes closer than rangeToRun. While it is set,
  // idle is not chosen.
  if (remaining < kIdleDistance && !_run) {
    Select(*idleState);
  } else if (remaining < kArrivedDistance && _run) {
    Select(*_walkForwardState);
    _run = false;
  }
  if (!_agent->hasPath() && !(glm::length(_agent->velocity()) > 0.0f)) {
    _agent->isStopped = true;
    return;
  }
  _agent->isStopped = false;
  if (_run) {
    Select(*runState);
  } else {
    Select(*_walkForwardState);
  }
}

void NpcController::UpdateTheDestination() {
  if (followThePerson->followThePlayer) {
    currentPointToMove = followThePerson->GetPlayerTransform();
    if (!followThePerson->MakeDistanceFromPlayer()) {
      // The timer advances only while the player is within punching range; once it reaches
      // kPunchInterval the trigger fires and counting restarts from 0.
      if (punchTimer >= kPunchInterval) {
        _animator->SetTrigger(Punch);
        punchTimer = 0.0f;
      } else {
        punchTimer += static_cast<float>(gameObject().engine().time().deltaTime);
      }
      isBlendTree = false;
      _agent->isStopped = true;
      CheckTheTime();
      return;
    }
    // isBlendTree remembers that the trigger was sent, so it fires once on leaving the punch and
    // not on every frame of the chase.
    if (!isBlendTree) {
      isBlendTree = true;
      _animator->SetTrigger("BlendTree");
    }
    _agent->isStopped = false;
  } else {
    Patrol();
  }
  if (currentPointToMove) _agent->SetDestination(currentPointToMove->position());
  CheckTheTime();
}

void NpcController::Patrol() {
  if (pointToMoveList.empty()) {
    // Nowhere to walk: it stands where it is.
    if (!warnedNoWayPoints_) {
      warnedNoWayPoints_ = true;
      Platform::LogWarning("NpcController on '" + gameObject().name +
                           "' has no way points: it stands still.");
    }
    currentPointToMove = nullptr;
    return;
  }
  // The current goal is kept until 0.5 m or less is left; UpdateTheDestination sends it to the
  // agent again each time.
  if (_agent->remainingDistance() > kArrivedDistance) return;
  if (controllerType == ControllerType::SequentialAI) {
    currentPointToMove = GetTheNextPointToMove();
  } else {
    std::uniform_int_distribution<std::size_t> pick(0, pointToMoveList.size() - 1);
    currentPointToMove = pointToMoveList[pick(random_)];
  }
}

Platform::Transform* NpcController::GetTheNextPointToMove() {
  const auto count = static_cast<std::int32_t>(pointToMoveList.size());
  if (count == 0) return nullptr;
  // A single way point has no way back: the character stays there.
  if (count == 1) {
    currentIndex = 0;
    return pointToMoveList[0].Get();
  }
  std::int32_t next;
  // Walks there and back without repeating the ends. With three way points the indices run 0, 1,
  // 2, 1, 0, 1: at 2 the direction turns, and the step from 1 down to 0 clears isReverse.
  if (isReverse || currentIndex >= count - 1) {
    isReverse = true;
    next = currentIndex - 1;
    if (currentIndex == 1) isReverse = false;
  } else {
    next = currentIndex + 1;
  }
  currentIndex = next;
  return pointToMoveList[static_cast<std::size_t>(next)].Get();
}

void NpcController::CheckTheTime() {
  if (followThePerson->IsRun()) _run = true;
}

void NpcController::LateUpdate() {
  // Root motion is never applied: the character goes where its agent steps, except while it
  // stands punching.
  if (!_agent || !followThePerson) return;
  if (followThePerson->followThePlayer && !followThePerson->MakeDistanceFromPlayer()) return;
  transform().SetPosition(NextPosition(*_agent));
}

void NpcController::damagePlayer() {
  // A punch begun before the character fell lands on nobody.
  if (Dead() || !playerHealth) return;
  const float before = playerHealth->fillAmount();
  playerHealth->SetFillAmount(before - kPunchDamage);
  Platform::GameObject& bar = playerHealth->gameObject();
  bar.SetActive(true);
  // The bar is active in the hierarchy only if its ancestors are too, so they are switched on
  // upwards until it is.
  for (Platform::Transform* up = bar.transform().parent(); up && !bar.activeInHierarchy();
       up = up->parent()) {
    up->gameObject().SetActive(true);
  }
  if (gameObject().engine().FindObjectOfType<FirstPersonCamera>()) Shake();
  // The punch that empties the bar loses the level; later ones find it empty already.
  if (playerHealth->fillAmount() == 0.0f && before > 0.0f) {
    if (audioSource) audioSource->Stop();
    GameManager::Instance().GameLoose(0);
    Platform::LogInfo(" Game Loose Called");
  }
}

void NpcController::Shake() {
  FirstPersonCamera* camera = gameObject().engine().FindObjectOfType<FirstPersonCamera>();
  if (!camera || !camera->CameraTarget) return;
  // The hit sound comes from the one who punched.
  if (damage) damage->PlayHitSound();
  // A shake still running is cut: its displacement goes first, so the view always comes back
  // to where the head really is.
  EndShake();
  // EndShake has to come first: it takes the offset off the old cameraTransform, which this line
  // may replace.
  cameraTransform = camera->CameraTarget;
  originalPosition = cameraTransform->localPosition;
  shakeCoroutine = StartCoroutine(ShakeRoutine());
}

Platform::Routine NpcController::ShakeRoutine() {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  float elapsed = 0.0f;
  while (elapsed < shakeDuration) {
    glm::vec3 point;
    // Points of the cube outside the unit sphere are drawn again, which leaves an even spread
    // inside it and an offset no longer than shakeIntensity.
    do {
      point = {unit(random_), unit(random_), unit(random_)};
    } while (glm::dot(point, point) > 1.0f);
    if (cameraTransform) {
      const glm::vec3 offset = point * shakeIntensity;
      // Only the change is added, so other movement of the camera survives: going from an offset
      // of 0.01 on x to 0.01 on y moves x by -0.01 and y by 0.01.
      cameraTransform->localPosition += offset - shakeOffset_;
      shakeOffset_ = offset;
    }
    co_await Platform::WaitForSeconds{kShakeStep};
    elapsed += static_cast<float>(kShakeStep);
  }
  UndoShakeOffset();
  shakeCoroutine = {};
}

void NpcController::EndShake() {
  if (shakeCoroutine) StopCoroutine(shakeCoroutine);
  shakeCoroutine = {};
  UndoShakeOffset();
}

void NpcController::UndoShakeOffset() {
  if (cameraTransform) cameraTransform->localPosition -= shakeOffset_;
  // Zeroing makes a second call harmless, as when EndShake follows a shake that ran to its end.
  shakeOffset_ = glm::vec3(0.0f);
}

void NpcController::OnDisable() {
  // The offset sits on the camera target, not on this character, so a shake cut off here would
  // otherwise leave the view displaced.
  EndShake();
}

}  // namespace NPC_Behaviour
