/*
 * Decides on each update whether a guard follows the player object and publishes the answer in
 * followThePlayer, which NpcController reads. Update measures the distance, compares it with
 * NoticeRadius, lets Notices apply sight, hearing and memory, and then brings the alert mark into
 * line. The order matters, because HearsPlayer, IsRun and MakeDistanceFromPlayer use the stored
 * currentDistanceFromPlayer rather than measuring again. A dead guard stops sensing and its mark
 * is hidden.
 */
#include "gameplay/npc/follow_the_person.h"

#include <algorithm>
#include <cmath>

#include "gameplay/player/first_person_controller.h"
#include "gameplay/stealth/light_exposure.h"
#include "gameplay/stealth/line_of_sight.h"
#include "gameplay/weapons/character_damage.h"
#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

void FollowThePerson::Reflect(Platform::TypeBuilder<FollowThePerson>& type) {
  type.Field("playerObject", &FollowThePerson::playerObject)
      .Field("distanceFromPlayer", &FollowThePerson::distanceFromPlayer, "m, notice radius")
      .Field("rangeToRun", &FollowThePerson::rangeToRun, "m")
      .Field("rangeToPunch", &FollowThePerson::rangeToPunch, "m")
      .Field("followThePlayer", &FollowThePerson::followThePlayer)
      .Field("currentDistanceFromPlayer", &FollowThePerson::currentDistanceFromPlayer, "m")
      .Field("useLineOfSight", &FollowThePerson::useLineOfSight, "false")
      .Field("viewAngle", &FollowThePerson::viewAngle, "degrees, whole opening; 120")
      .Field("eyeHeight", &FollowThePerson::eyeHeight, "m; 1.6")
      .Field("memorySeconds", &FollowThePerson::memorySeconds, "s; 2")
      .Field("sightBlockers", &FollowThePerson::sightBlockers, "layer mask")
      .Field("crouchNoticeRadius", &FollowThePerson::crouchNoticeRadius, "m; 0 = notice radius")
      .Field("darkNoticeRadius", &FollowThePerson::darkNoticeRadius, "m; 0 = light does not matter")
      .Field("hearingRadius", &FollowThePerson::hearingRadius, "m; 0 = deaf")
      .Field("alertMark", &FollowThePerson::alertMark);
}

void FollowThePerson::Start() {
  damager = gameObject().GetComponent<CharacterDamage>();
  ShowAlertMark();
}

void FollowThePerson::Update() {
  if (damager && damager->isDead) {
    if (alertMark) alertMark->SetActive(false);
    return;
  }
  DetectTheDistanceOfPlayer();
  ShowAlertMark();
}

Platform::Transform* FollowThePerson::GetPlayerTransform() const {
  return playerObject ? &playerObject->transform() : nullptr;
}

glm::vec3 FollowThePerson::GetPlayerPosition() const {
  return playerObject ? playerObject->transform().position() : glm::vec3(0.0f);
}

bool FollowThePerson::IsRun() const {
  // With a notice radius of 8 and a rangeToRun of 4, a player at 6 m makes the guard run, while
  // one at exactly 4 m does not.
  return currentDistanceFromPlayer <= distanceFromPlayer && currentDistanceFromPlayer > rangeToRun;
}

bool FollowThePerson::MakeDistanceFromPlayer() const {
  return currentDistanceFromPlayer >= rangeToPunch;
}

void FollowThePerson::DetectTheDistanceOfPlayer() {
  if (!playerObject) {
    followThePlayer = false;
    return;
  }
  currentDistanceFromPlayer = glm::distance(GetPlayerPosition(), transform().position());
  // Outside the radius Notices is not called, so memory cannot stretch a chase beyond it and
  // lastNoticed_ is not refreshed.
  followThePlayer = currentDistanceFromPlayer < NoticeRadius() && Notices();
}

float FollowThePerson::NoticeRadius() const {
  const auto* thief = playerObject ? playerObject->GetComponent<FirstPersonController>() : nullptr;
  float radius = distanceFromPlayer;
  if (crouchNoticeRadius > 0.0f && thief && thief->isCrouched) radius = crouchNoticeRadius;
  if (darkNoticeRadius > 0.0f && playerObject &&
      !ThiefStandsInLight(*playerObject, sightBlockers)) {
    // Darkness can only shrink the radius, while crouching replaces it: with 8 normally, 4
    // crouched and 3 in the dark, a crouching player is noticed within 4 in the light and within 3
    // in the dark.
    radius = std::min(radius, darkNoticeRadius);
  }
  return radius;
}

bool FollowThePerson::Notices() {
  if (!useLineOfSight && hearingRadius <= 0.0f) return true;
  const double now = gameObject().engine().time().time;
  const bool sensed = (useLineOfSight ? SeesPlayer() : true) || HearsPlayer();
  // Below, followThePlayer still holds the previous answer, so memory prolongs a chase but does
  // not begin one. Last sensed at 10 s with 2 s of memory, the guard follows up to 12 s.
  if (sensed) lastNoticed_ = now;
  // A guard already on the chase keeps after the thief for a moment out of sight.
  return sensed || (followThePlayer && now - lastNoticed_ <= memorySeconds);
}

bool FollowThePerson::SeesPlayer() const {
  if (!playerObject) return false;
  const glm::vec3 eye = transform().position() + glm::vec3(0.0f, eyeHeight, 0.0f);
  const glm::vec3 toward = ThiefHeadPosition(*playerObject) - eye;
  const glm::vec2 flat(toward.x, toward.z);
  // A player straight above or below has no horizontal direction to normalize, so the cone test is
  // skipped and the line of sight alone decides.
  if (glm::length(flat) > 1e-4f) {
    const glm::vec3 facing = transform().forward();
    const glm::vec2 ahead(facing.x, facing.z);
    const float cosine = glm::dot(glm::normalize(flat), glm::normalize(ahead));
    // Half the opening is compared by cosine, which falls as the angle grows: 120 degrees gives 60
    // to each side and a limit of 0.5. Height does not count here.
    if (cosine < std::cos(glm::radians(viewAngle * 0.5f))) return false;
  }
  return HasLineOfSight(eye, *playerObject, sightBlockers);
}

bool FollowThePerson::HearsPlayer() const {
  if (hearingRadius <= 0.0f || !playerObject) return false;
  const auto* thief = playerObject->GetComponent<FirstPersonController>();
  if (!thief || !thief->_sprint || thief->isCrouched) return false;
  return currentDistanceFromPlayer < hearingRadius;
}

void FollowThePerson::ShowAlertMark() {
  if (alertMark && alertMark->activeSelf() != followThePlayer)
    alertMark->SetActive(followThePlayer);
}
