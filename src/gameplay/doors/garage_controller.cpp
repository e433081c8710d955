#include "gameplay/doors/garage_controller.h"

#include <glm/geometric.hpp>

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

void GarageController::Awake() {
  if (garagePivotObject) garageAnimator = garagePivotObject->GetComponent<Platform::Animator>();
  if (!garageAnimator) {
    Platform::LogWarning("GarageController on '" + gameObject().name +
                         "': the garage pivot has no Animator; the garage will not move.");
  }
  audioSource = gameObject().GetComponent<Platform::AudioSource>();
  if (audioSource) audioSource->volume = garageDataObject.garageAudioObject.audioVolume;
}

void GarageController::Init() {
  DeactiveTheLockSystem();
  Invoke("InitAfterSomeWait", kPromptDelay);
}

void GarageController::InitAfterSomeWait() {
  InteractableObject* interactable = gameObject().GetComponent<InteractableObject>();
  if (!interactable) return;
  const Platform::Ref<GarageController> self = this;
  interactable->InteractableDelegateEvent = [self]() -> std::string {
    return self ? self->SetTextAccordingToTheGarageState() : std::string();
  };
}

void GarageController::PlayDoorAnimationAccordingToGarageState() {
  const GarageControls& controls = garageDataObject.garageControlsObject;
  const GarageAudio& audio = garageDataObject.garageAudioObject;
  switch (garageState) {
    case GarageState::Locked:
      Invoke("ActiveTheLockSystem", kLockDelay);
      PlayAudio(audio.closedAudioClip);
      break;
    case GarageState::Unlocked:
    case GarageState::Closed:
      garageState = GarageState::Opened;
      SetTriggerAnimation(GarageOpenTrigger, controls.garageOpenSpeed);
      PlayAudio(audio.openAudioClip);
      break;
    case GarageState::Opened:
      garageState = GarageState::Closed;
      SetTriggerAnimation(GarageCloseTrigger, controls.garageCloseSpeed);
      PlayAudio(audio.closeAudioClip);
      break;
  }
}

void GarageController::AutomaticDoorClose() {
  const GarageControls& controls = garageDataObject.garageControlsObject;
  if (garageState != GarageState::Opened) return;
  if (controls.garageCloseAction != GarageControls::GarageActionType::Automatic) return;
  if (!playerObject) return;
  const float distance =
      glm::distance(playerObject->transform().position(), transform().position());
  if (distance > controls.distanceFromDoor) PlayDoorAnimationAccordingToGarageState();
}

void GarageController::UnlockTheDoor() {
  DeactiveTheLockSystem();
  garageState = GarageState::Unlocked;
  if (playerObject) {
    if (auto* controller = playerObject->GetComponent<FirstPersonController>()) {
      controller->SetTheMessageText();
    }
  }
  Invoke("DeactiveTheLockSystem", kLockDelay);
}

void GarageController::ActiveTheLockSystem() {
  if (garageState != GarageState::Locked) return;
  if (!lockObject) {
    Platform::LogWarning("GarageController on '" + gameObject().name +
                         "': locked, but it has no lock object to show.");
    return;
  }
  lockObject->SetActive(true);
}

void GarageController::DeactiveTheLockSystem() {
  if (lockObject) lockObject->SetActive(false);
}

void GarageController::TriggerDoorOpenAnimation() {
  SetTriggerAnimation(GarageOpenTrigger, garageDataObject.garageControlsObject.garageOpenSpeed);
}

void GarageController::TriggerDoorCloseAnimation() {
  SetTriggerAnimation(GarageCloseTrigger, garageDataObject.garageControlsObject.garageCloseSpeed);
}

void GarageController::SetTriggerAnimation(const std::string& triggerValue, float animationSpeed) {
  if (!garageAnimator) return;
  garageAnimator->SetTrigger(triggerValue);
  garageAnimator->speed = animationSpeed;
}

void GarageController::PlayAudio(const std::string& audioClip) {
  if (!garageDataObject.garageAudioObject.isUseAudio) return;
  if (!audioSource || audioClip.empty()) {
    Platform::LogWarning("GarageController on '" + gameObject().name +
                         (audioSource ? "': no clip set for this sound; skipped."
                                      : "': no AudioSource; sound skipped."));
    return;
  }
  audioSource->SetClip(audioClip);
  if (audioSource->isPlaying()) audioSource->Stop();
  audioSource->Play();
}

void GarageController::StopAudio() {
  if (garageDataObject.garageAudioObject.isUseAudio && audioSource) audioSource->Stop();
}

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
  return "";
}
