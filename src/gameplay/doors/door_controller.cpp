/*
 * Runs a house door as a four-state machine whose moves are carried out by a DoorLeaf built on
 * demand over the controller's own fields. Awake binds the animator and audio source, Start
 * schedules the player lookup and the prompt, and Update checks for automatic closing. Interaction
 * and automatic closing both go through PlayDoorAnimationAccordingToDoorState, so state, trigger
 * and sound change together. Trying a locked door leaves it locked and schedules the lock panel;
 * UnlockTheDoor moves the state on, so the next use opens the door.
 */
#include "gameplay/doors/door_controller.h"

#include "gameplay/interaction/interactable_object.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/player/first_person_controller.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace {
// Filled by the first Instance() call that finds a door and emptied when that door is destroyed,
// so a later call searches again.
Platform::Ref<DoorController> cachedInstance;
}

void DoorController::DoorControls::Reflect(Platform::TypeBuilder<DoorControls>& type) {
  type.Field("doorOpenAction", &DoorControls::doorOpenAction, "informational")
      .Field("doorCloseAction", &DoorControls::doorCloseAction, "Automatic closes by distance")
      .Field("doorOpenSpeed", &DoorControls::doorOpenSpeed, "animation speed; 1")
      .Field("doorCloseSpeed", &DoorControls::doorCloseSpeed, "animation speed; 1.5")
      .Field("distanceFromDoor", &DoorControls::distanceFromDoor, "metres; 3");
}

void DoorController::DoorAudio::Reflect(Platform::TypeBuilder<DoorAudio>& type) {
  type.Field("isUseAudio", &DoorAudio::isUseAudio)
      .Field("openAudioClip", &DoorAudio::openAudioClip, "resource path")
      .Field("closeAudioClip", &DoorAudio::closeAudioClip, "resource path")
      .Field("closedAudioClip", &DoorAudio::closedAudioClip, "resource path; the locked rattle")
      .Field("audioVolume", &DoorAudio::audioVolume, "0..1; 1");
}

void DoorController::DoorStateText::Reflect(Platform::TypeBuilder<DoorStateText>& type) {
  type.Field("isTextEnabled", &DoorStateText::isTextEnabled)
      .Field("doorLockText", &DoorStateText::doorLockText)
      .Field("doorUnLockText", &DoorStateText::doorUnLockText);
}

void DoorController::DoorData::Reflect(Platform::TypeBuilder<DoorData>& type) {
  type.Field("doorControlsObject", &DoorData::doorControlsObject)
      .Field("doorAudioObject", &DoorData::doorAudioObject)
      .Field("doorStateText", &DoorData::doorStateText);
}

// Invoke and Operate refer to operations by string, here "InitAfterSomeWait" and
// "ActiveTheLockSystem", so a name changed here must change at those calls too. doorAnimator and
// audioSource are left out because Awake fills them.
void DoorController::Reflect(Platform::TypeBuilder<DoorController>& type) {
  using C = DoorController;
  type.Field("subscribeDoorLockedEventbool", &C::subscribeDoorLockedEventbool)
      .Field("subscribeDoorUnlockedEventbool", &C::subscribeDoorUnlockedEventbool)
      .Field("doorState", &C::doorState, "the initial state")
      .Field("lockObject", &C::lockObject, "the lock puzzle panel")
      .Field("doorDataObject", &C::doorDataObject)
      .Field("doorPivotObject", &C::doorPivotObject, "the moving leaf with the animator")
      .Field("playerObject", &C::playerObject, "taken from the level 0.5 s after start")
      .Operation("PlayDoorAnimationAccordingToDoorState", &C::PlayDoorAnimationAccordingToDoorState)
      .Operation("UnlockTheDoor", &C::UnlockTheDoor)
      .Operation("AcessDenidFunctuion", &C::AcessDenidFunctuion)
      .Operation("CheckDoorStatus", &C::CheckDoorStatus)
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

// Searches the scene only while the cache is empty and an engine is current. The result can be
// null, so callers have to test it.
DoorController* DoorController::Instance() {
  if (!cachedInstance && Platform::Engine::HasCurrent()) {
    cachedInstance = Platform::Engine::Current().FindObjectOfType<DoorController>();
  }
  return cachedInstance.Get();
}

// The leaf is a temporary, but it holds references to doorAnimator and audioSource, so what Bind
// assigns stays in this controller. isUseAudio is passed by value and read afresh at each call.
DoorLeaf DoorController::Leaf() {
  return DoorLeaf(*this, "door", doorAnimator, audioSource,
                  doorDataObject.doorAudioObject.isUseAudio);
}

// Has to run before any trigger or sound, as both fields are filled here. The volume is applied
// once; changing audioVolume later does not reach the source.
void DoorController::Awake() {
  Leaf().Bind(doorPivotObject, doorDataObject.doorAudioObject.audioVolume);
}

void DoorController::OnDestroy() {
  if (cachedInstance == this) cachedInstance.Reset();
}

void DoorController::Init() {
  if (doorState == DoorState::Locked) DeactiveTheLockSystem();
  Invoke("InitAfterSomeWait", kPlayerDelay);
}

void DoorController::InitAfterSomeWait() {
  // With a GmHelper present its player replaces the one from the scene data; without one the
  // scene's value stays.
  if (GmHelper::Ins) playerObject = GmHelper::Ins->fpsController;
  if (!playerObject) {
    Platform::LogWarning("DoorController on '" + gameObject().name +
                         "': no player in the level; the door will not close by itself.");
  }
  // The interactable is optional: a door without one gets no prompt text, but the player reference
  // above is already set.
  InteractableObject* interactable = gameObject().GetComponent<InteractableObject>();
  if (!interactable) return;
  // The closure holds a Ref instead of a raw pointer, so a prompt asked for after this controller
  // is gone gives an empty text.
  const Platform::Ref<DoorController> self = this;
  interactable->InteractableDelegateEvent = [self]() -> std::string {
    return self ? self->SetTextAccordingToTheDoorState() : std::string();
  };
}

// Each call is one step: a Closed door becomes Opened with "DoorOpen" at doorOpenSpeed (default
// 1), and the next call makes it Closed with "DoorClose" at doorCloseSpeed (default 1.5). A Locked
// door keeps its state, plays closedAudioClip and has its panel scheduled.
void DoorController::PlayDoorAnimationAccordingToDoorState() {
  const DoorControls& controls = doorDataObject.doorControlsObject;
  const DoorAudio& audio = doorDataObject.doorAudioObject;
  // doorState goes in by reference and is updated by Operate. The clips are references into
  // doorDataObject, valid because Moves is used up within this statement.
  Leaf().Operate(doorState,
                 {.openTrigger = DoorOpenTrigger,
                  .openSpeed = controls.doorOpenSpeed,
                  .closeTrigger = DoorCloseTrigger,
                  .closeSpeed = controls.doorCloseSpeed,
                  .openClip = audio.openAudioClip,
                  .closeClip = audio.closeAudioClip,
                  .lockedClip = audio.closedAudioClip},
                 "ActiveTheLockSystem");
}

void DoorController::AutomaticDoorClose() {
  const DoorControls& controls = doorDataObject.doorControlsObject;
  // This test is essential: the call below toggles, so without it a distant closed door would
  // open. Once closed, the door fails the test on the next frame, so closing happens once. With
  // the default 3 metres, a player at 3.0 leaves it open and one at 3.1 closes it.
  if (doorState != DoorState::Opened) return;
  if (controls.doorCloseAction != DoorControls::DoorActionType::Automatic) return;
  if (Leaf().LeftBehindBy(playerObject, controls.distanceFromDoor)) {
    PlayDoorAnimationAccordingToDoorState();
  }
}

// Leaves the door shut but usable. Since the state is no longer Locked, an ActiveTheLockSystem
// call still pending from an earlier try does nothing. A missing player or FirstPersonController
// skips the message, not the unlocking.
void DoorController::UnlockTheDoor() {
  DeactiveTheLockSystem();
  doorState = DoorState::Unlocked;
  if (playerObject) {
    if (auto* controller = playerObject->GetComponent<FirstPersonController>()) {
      controller->SetTheMessageText();
    }
  }
  SetTriggerAnimation(DoorLockedTrigger, 1.0f);
}

// Expects doorState to be Locked: the second call then plays the locked clip and schedules the
// panel after kLockDelay. In another state it would open or close the door.
void DoorController::AcessDenidFunctuion() {
  SetTriggerAnimation(DoorCloseTrigger, doorDataObject.doorControlsObject.doorCloseSpeed);
  PlayDoorAnimationAccordingToDoorState();
}

// Works on Instance(), which need not be the door this is called on. When that door is locked and
// `obj` is null, nothing happens.
void DoorController::CheckDoorStatus(Platform::Ref<Platform::GameObject> obj) {
  DoorController* door = Instance();
  if (!door) return;
  if (door->doorState != DoorState::Locked) {
    door->PlayDoorAnimationAccordingToDoorState();
  } else if (obj) {
    obj->SetActive(true);
  }
}

// Runs kLockDelay after the try, so it passes the state as it is now, not as it was when
// scheduled.
void DoorController::ActiveTheLockSystem() {
  Leaf().ShowLock(doorState == DoorState::Locked, lockObject);
}

void DoorController::DeactiveTheLockSystem() {
  if (lockObject) lockObject->SetActive(false);
}

// This and the two triggers below move the animator alone. doorState and the sound stay as they
// are, so the next interaction still acts on the old state.
void DoorController::TriggerDoorOpenAnimation() {
  SetTriggerAnimation(DoorOpenTrigger, doorDataObject.doorControlsObject.doorOpenSpeed);
}

void DoorController::TriggerDoorCloseAnimation() {
  SetTriggerAnimation(DoorCloseTrigger, doorDataObject.doorControlsObject.doorCloseSpeed);
}

void DoorController::TriggerDoorLockedAnimation() {
  SetTriggerAnimation(DoorLockedTrigger, 1.0f);
}

void DoorController::SetTriggerAnimation(const std::string& triggerValue, float animationSpeed) {
  Leaf().SetTrigger(triggerValue, animationSpeed);
}

void DoorController::PlayAudio(const std::string& audioClip) {
  Leaf().Play(audioClip);
}

void DoorController::StopAudio() {
  Leaf().Stop();
}

// Asking for the text has a side effect: with the matching subscribe flag set, each call in the
// Locked or Unlocked state fires the event again, not just the first.
std::string DoorController::SetTextAccordingToTheDoorState() {
  const DoorStateText& texts = doorDataObject.doorStateText;
  // Disabled texts also keep both events from firing, because this returns before the switch.
  if (!texts.isTextEnabled) return "";
  switch (doorState) {
    case DoorState::Locked:
      if (subscribeDoorLockedEventbool) EventForLockDoor.Invoke();
      return texts.doorLockText;
    case DoorState::Unlocked:
      if (subscribeDoorUnlockedEventbool) EventForUnLockDoor.Invoke();
      return "";
    case DoorState::Opened:
      return "";
    case DoorState::Closed:
      return texts.doorUnLockText;
  }
  // Reached only when doorState holds a value outside the four enumerators.
  return "";
}
