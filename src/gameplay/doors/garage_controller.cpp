/*
 * Runs a garage door through the states Locked, Unlocked, Opened and Closed, with a DoorLeaf doing
 * the animator, sound and distance work on this controller's fields. Awake binds the leaf; Init
 * hides the lock panel and schedules the prompt. Interaction and automatic closing share
 * PlayDoorAnimationAccordingToGarageState, which keeps state, trigger and sound in step. The lock
 * panel appears through a delayed ActiveTheLockSystem, which checks the state again before showing
 * it.
 */
#include "gameplay/doors/garage_controller.h"

#include "gameplay/interaction/interactable_object.h"
#include "gameplay/player/first_person_controller.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

void GarageController::GarageControls::Reflect(Platform::TypeBuilder<GarageControls>& type) {
  type.Field("garageOpenAction", &GarageControls::garageOpenAction, "informational")
      .Field("garageCloseAction", &GarageControls::garageCloseAction,
             "Automatic closes by distance")
      .Field("garageOpenSpeed", &GarageControls::garageOpenSpeed, "animation speed; 1")
      .Field("garageCloseSpeed", &GarageControls::garageCloseSpeed, "animation speed; 1.5")
      .Field("distanceFromDoor", &GarageControls::distanceFromDoor, "metres; 6");
}

void GarageController::GarageAudio::Reflect(Platform::TypeBuilder<GarageAudio>& type) {
  type.Field("isUseAudio", &GarageAudio::isUseAudio)
      .Field("openAudioClip", &GarageAudio::openAudioClip, "resource path")
      .Field("closeAudioClip", &GarageAudio::closeAudioClip, "resource path")
      .Field("closedAudioClip", &GarageAudio::closedAudioClip, "resource path; locked rattle")
      .Field("audioVolume", &GarageAudio::audioVolume, "0..1; 1");
}

void GarageController::GarageStateText::Reflect(Platform::TypeBuilder<GarageStateText>& type) {
  type.Field("isTextEnabled", &GarageStateText::isTextEnabled)
      .Field("garageLockText", &GarageStateText::garageLockText)
      .Field("garageUnLockText", &GarageStateText::garageUnLockText);
}

void GarageController::GarageData::Reflect(Platform::TypeBuilder<GarageData>& type) {
  type.Field("garageControlsObject", &GarageData::garageControlsObject)
      .Field("garageAudioObject", &GarageData::garageAudioObject)
      .Field("garageStateText", &GarageData::garageStateText);
}

// The delayed calls in this class name their operations by string: "InitAfterSomeWait",
// "ActiveTheLockSystem" and "DeactiveTheLockSystem". Renaming one here means changing the matching
// call.
void GarageController::Reflect(Platform::TypeBuilder<GarageController>& type) {
  using C = GarageController;
  type.Field("garageState", &C::garageState, "the initial state")
      .Field("lockObject", &C::lockObject, "the lock puzzle panel")
      .Field("garageDataObject", &C::garageDataObject)
      .Field("garagePivotObject", &C::garagePivotObject, "the moving door with the animator")
      .Field("playerObject", &C::playerObject, "set in the scene")
      .Operation("PlayDoorAnimationAccordingToGarageState",
                 &C::PlayDoorAnimationAccordingToGarageState)
      .Operation("UnlockTheDoor", &C::UnlockTheDoor)
      .Operation("ActiveTheLockSystem", &C::ActiveTheLockSystem)
      .Operation("DeactiveTheLockSystem", &C::DeactiveTheLockSystem)
      .Operation("TriggerDoorOpenAnimation", &C::TriggerDoorOpenAnimation)
      .Operation("TriggerDoorCloseAnimation", &C::TriggerDoorCloseAnimation)
      .Operation("TriggerDoorLockedAnimation", &C::TriggerDoorLockedAnimation)
      .Operation("StopAudio", &C::StopAudio)
      .Operation("Init", &C::Init)
      .Operation("InitAfterSomeWait", &C::InitAfterSomeWait)
      .Operation("AutomaticDoorClose", &C::AutomaticDoorClose);
}

// Made anew for each use. Its references point at garageAnimator and audioSource, so what Bind
// finds outlives the temporary leaf.
DoorLeaf GarageController::Leaf() {
  return DoorLeaf(*this, "garage", garageAnimator, audioSource,
                  garageDataObject.garageAudioObject.isUseAudio);
}

// Must come before any trigger or sound. The volume is handed over here once, so later changes to
// audioVolume have no effect on the source.
void GarageController::Awake() {
  Leaf().Bind(garagePivotObject, garageDataObject.garageAudioObject.audioVolume);
}

// The panel is hidden whatever the initial state, so it can be left visible in the scene; a try on
// the locked garage brings it up.
void GarageController::Init() {
  DeactiveTheLockSystem();
  Invoke("InitAfterSomeWait", kPromptDelay);
}

// Installs the prompt provider only. Unlike the house door, it does not look up a player:
// playerObject stays as the scene set it.
void GarageController::InitAfterSomeWait() {
  InteractableObject* interactable = gameObject().GetComponent<InteractableObject>();
  if (!interactable) return;
  // Captured as a Ref so that the provider can tell when the controller is gone and return an
  // empty text.
  const Platform::Ref<GarageController> self = this;
  interactable->InteractableDelegateEvent = [self]() -> std::string {
    return self ? self->SetTextAccordingToTheGarageState() : std::string();
  };
}

// Acts by the current state: from Unlocked or Closed the garage opens, from Opened it closes, and
// from Locked it plays closedAudioClip and schedules the panel. Two calls on a Closed garage
// therefore open it and close it again.
void GarageController::PlayDoorAnimationAccordingToGarageState() {
  const GarageControls& controls = garageDataObject.garageControlsObject;
  const GarageAudio& audio = garageDataObject.garageAudioObject;
  // Operate changes garageState through the reference it is given, before it sends the trigger and
  // the sound.
  Leaf().Operate(garageState,
                 {.openTrigger = GarageOpenTrigger,
                  .openSpeed = controls.garageOpenSpeed,
                  .closeTrigger = GarageCloseTrigger,
                  .closeSpeed = controls.garageCloseSpeed,
                  .openClip = audio.openAudioClip,
                  .closeClip = audio.closeAudioClip,
                  .lockedClip = audio.closedAudioClip},
                 "ActiveTheLockSystem");
}

void GarageController::AutomaticDoorClose() {
  const GarageControls& controls = garageDataObject.garageControlsObject;
  // Guards the toggle below, which would open a closed garage. After closing, the state is Closed
  // and further calls stop here. At a distance setting of 6 metres, a player at 6.0 leaves it open
  // and one at 6.1 closes it.
  if (garageState != GarageState::Opened) return;
  if (controls.garageCloseAction != GarageControls::GarageActionType::Automatic) return;
  if (Leaf().LeftBehindBy(playerObject, controls.distanceFromDoor)) {
    PlayDoorAnimationAccordingToGarageState();
  }
}

// Sets Unlocked without moving the door, so the player's next use opens it. The message step needs
// both a player and its FirstPersonController; the unlocking does not depend on either.
void GarageController::UnlockTheDoor() {
  DeactiveTheLockSystem();
  garageState = GarageState::Unlocked;
  if (playerObject) {
    if (auto* controller = playerObject->GetComponent<FirstPersonController>()) {
      controller->SetTheMessageText();
    }
  }
  // Hides the panel a second time after the delay, in case something else has shown it meanwhile.
  // A pending ActiveTheLockSystem is already held back by the state set above.
  Invoke("DeactiveTheLockSystem", kLockDelay);
}

// The state is read when the delayed call runs, so a garage unlocked in the meantime shows no
// panel.
void GarageController::ActiveTheLockSystem() {
  Leaf().ShowLock(garageState == GarageState::Locked, lockObject);
}

// The lock object is optional, and a garage that has none passes through here unchanged.
void GarageController::DeactiveTheLockSystem() {
  if (lockObject) lockObject->SetActive(false);
}

// Like the other direct triggers, this leaves garageState and the sound alone; use
// PlayDoorAnimationAccordingToGarageState when they must follow the movement.
void GarageController::TriggerDoorOpenAnimation() {
  SetTriggerAnimation(GarageOpenTrigger, garageDataObject.garageControlsObject.garageOpenSpeed);
}

void GarageController::TriggerDoorCloseAnimation() {
  SetTriggerAnimation(GarageCloseTrigger, garageDataObject.garageControlsObject.garageCloseSpeed);
}

void GarageController::SetTriggerAnimation(const std::string& triggerValue, float animationSpeed) {
  Leaf().SetTrigger(triggerValue, animationSpeed);
}

void GarageController::PlayAudio(const std::string& audioClip) {
  Leaf().Play(audioClip);
}

void GarageController::StopAudio() {
  Leaf().Stop();
}

// Only reads state, so it can be asked for as often as needed. Unlocked and Closed share one text,
// and an open garage shows none.
std::string GarageController::SetTextAccordingToTheGarageState() {
  const GarageStateText& texts = garageDataObject.garageStateText;
  if (!texts.isTextEnabled) return "";
  switch (garageState) {
    case GarageState::Locked:
      return texts.garageLockText;
    case GarageState::Unlocked:
    case GarageState::Closed:
      return texts.garageUnLockText;
    case GarageState::Opened:
      return "";
  }
  // Covers a garageState value that matches no case above.
  return "";
}
