/*
 * Leads from a trigger callback through Look and SoundAlarm to a lost level. Look filters the
 * entrants, SoundAlarm sets alarmed_ and schedules WaitForLevelFail, and OnDisable can still
 * cancel that call. Nothing here clears alarmed_, so a camera raises its alarm once, even if it is
 * switched off in time and later on again.
 */
#include "gameplay/detectors/security_camera_detector.h"

#include "framework/game_controller/game_manager.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/stealth/line_of_sight.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::GameManager;

namespace {
// Gives null in a scene without the level helper; the camera then works without sound.
SoundManagerHelper* LevelSounds() {
  return GmHelper::Ins ? GmHelper::Ins->soundManagerHelper.Get() : nullptr;
}
}  // namespace

void SecurityCameraDetector::Reflect(Platform::TypeBuilder<SecurityCameraDetector>& type) {
  type.Field("actionToInvoke", &SecurityCameraDetector::actionToInvoke)
      .Field("_mesh", &SecurityCameraDetector::_mesh, "the cone's renderer on this object")
      .Field("requireLineOfSight", &SecurityCameraDetector::requireLineOfSight, "false")
      .Field("lens", &SecurityCameraDetector::lens, "this object when none")
      .Field("sightBlockers", &SecurityCameraDetector::sightBlockers, "layer mask")
      .Operation("WaitForLevelFail", &SecurityCameraDetector::WaitForLevelFail);
}

void SecurityCameraDetector::Start() {
  // Replaces any renderer set in the scene data with the one on this object, which may be none.
  _mesh = gameObject().GetComponent<Platform::ShapeRenderer>();
  if (_mesh) _mesh->color = kWatchingColor;
}

void SecurityCameraDetector::OnTriggerEnter(Platform::Collider& other) {
  Look(other);
}

void SecurityCameraDetector::OnTriggerStay(Platform::Collider& other) {
  // Without the sight option the entry alone decides; with it, a thief behind a wall may step
  // into view without leaving the cone.
  if (requireLineOfSight) Look(other);
}

void SecurityCameraDetector::Look(Platform::Collider& other) {
  if (alarmed_) return;
  if (!other.gameObject().GetComponent<FirstPersonController>()) return;
  // The sight test comes last, so a line is checked only for the thief and only with the option
  // on.
  if (requireLineOfSight && !CanSee(other)) return;
  SoundAlarm();
}

bool SecurityCameraDetector::CanSee(const Platform::Collider& thief) const {
  // The eye is looked up for each test, so a lens that moves or turns with the camera is followed.
  const Platform::Transform& eye = lens ? *lens : transform();
  return HasLineOfSight(eye.position(), thief.gameObject(), sightBlockers);
}

void SecurityCameraDetector::SoundAlarm() {
  // Set before anything else, so further entries and stays neither restart the sound nor schedule
  // a second failure.
  alarmed_ = true;
  actionToInvoke.Invoke();
  if (_mesh) _mesh->color = kAlarmedColor;
  if (SoundManagerHelper* sounds = LevelSounds()) sounds->PlaySFXWithLoop("securityalarm");
  // The call is made by name: OnDisable uses the same string to find and cancel it, so all of them
  // must change together.
  Invoke("WaitForLevelFail", kLevelFailDelay);
}

void SecurityCameraDetector::WaitForLevelFail() {
  GameManager::Instance().GameLoose(0);
  StopAlarm();
}

void SecurityCameraDetector::OnDisable() {
  // The alarm is stopped through the level's shared sound helper, so a camera with no failure
  // pending must leave it alone, or it could silence a sound that is not its own.
  if (!alarmed_ || !IsInvoking("WaitForLevelFail")) return;
  // Blinded before the level was lost: this camera no longer reports the thief.
  CancelInvoke("WaitForLevelFail");
  StopAlarm();
}

void SecurityCameraDetector::StopAlarm() {
  if (SoundManagerHelper* sounds = LevelSounds()) sounds->StopSfxSound();
}
