#pragma once
// A guard's sense of the thief. By default the guard follows the thief while the straight
// distance between them (through walls) is under the notice radius `distanceFromPlayer`.
//
// Per-guard options make it a stealth guard:
// - `useLineOfSight`: the thief is noticed only inside the view cone (`viewAngle`, the whole
//   opening in degrees, around the guard's facing) with nothing solid between the guard's eyes
//   and the thief's head; once noticed the guard keeps following for `memorySeconds` after
//   losing sight, while the thief stays inside the radius.
// - `crouchNoticeRadius` (> 0): the notice radius while the thief crouches.
// - `darkNoticeRadius` (> 0): the notice radius while no lamp, street light or spot light
//   reaches the thief and his torch is off; crouching in the dark takes the smaller radius.
// - `hearingRadius` (> 0): with the sight option, a running thief's footsteps are heard within
//   it (and inside the notice radius), seen or not.
// - `alertMark`: shown over the guard exactly while it follows the thief.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/physics_types.h"

class CharacterDamage;

class FollowThePerson : public Platform::Component {
  COMPONENT(FollowThePerson, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> playerObject;
  float distanceFromPlayer = 8.0f;  // m: notice radius
  float rangeToRun = 4.0f;          // m: inside the radius and farther than this, it runs
  float rangeToPunch = 1.2f;        // m: closer than this, it stops and punches
  bool followThePlayer = false;
  Platform::Ref<CharacterDamage> damager;
  float currentDistanceFromPlayer = 0.0f;
  // ---- Stealth options (off by default) ----
  bool useLineOfSight = false;
  float viewAngle = 120.0f;    // degrees, the whole opening of the view cone
  float eyeHeight = 1.6f;      // m above the guard's feet
  float memorySeconds = 2.0f;  // s a guard keeps following after losing sight
  std::uint32_t sightBlockers = Platform::kDefaultRaycastLayers;
  float crouchNoticeRadius = 0.0f;  // m; 0: the same as distanceFromPlayer
  float darkNoticeRadius = 0.0f;    // m; 0: darkness does not hide the thief
  float hearingRadius = 0.0f;       // m; 0: deaf
  Platform::Ref<Platform::GameObject> alertMark;

  bool GetFollowThePlayer() const { return followThePlayer; }
  Platform::Transform* GetPlayerTransform() const;
  glm::vec3 GetPlayerPosition() const;
  float GetDistanceFromPlayer() const { return distanceFromPlayer; }
  float GetCurrentDistanceFromPlayer() const { return currentDistanceFromPlayer; }
  bool IsRun() const;
  bool MakeDistanceFromPlayer() const;

  // The notice radius for the thief as it is now (crouching or not, lit or not).
  float NoticeRadius() const;
  // The thief inside the view cone with a clear line from the eyes.
  bool SeesPlayer() const;
  // The thief running inside the hearing radius.
  bool HearsPlayer() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void DetectTheDistanceOfPlayer();
  bool Notices();
  void ShowAlertMark();

  double lastNoticed_ = -1e9;  // game time the thief was last seen or heard
};
