/*
 * Runs a door as a small state machine: doorState holds the truth and the Animator only follows
 * through triggers. PlayDoorAnimation is the toggle between open and closed. AutomaticCloseDoor
 * adds its own conditions and then uses the same toggle; it checks the distance once per call, so
 * it must be called repeatedly to notice the player leaving.
 */
#include "gameplay/doors/controlling_door.h"

#include <glm/geometric.hpp>

#include "gameplay/doors/constant_key.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/reflect/type_builder.h"

void DoorAudio::Reflect(Platform::TypeBuilder<DoorAudio>& type) {
  type.Field("isUseAudio", &DoorAudio::isUseAudio)
      .Field("openAudioClip", &DoorAudio::openAudioClip, "resource path")
      .Field("closeAudioClip", &DoorAudio::closeAudioClip, "resource path")
      .Field("closedAudioClip", &DoorAudio::closedAudioClip, "resource path")
      .Field("audioVolume", &DoorAudio::audioVolume, "0..1; 1");
}

void DoorData::Reflect(Platform::TypeBuilder<DoorData>& type) {
  type.Field("doorOpenAction", &DoorData::doorOpenAction, "informational")
      .Field("doorCloseAction", &DoorData::doorCloseAction, "Automatic closes by distance")
      .Field("doorOpenSpeed", &DoorData::doorOpenSpeed, "1")
      .Field("doorCloseSpeed", &DoorData::doorCloseSpeed, "1.5")
      .Field("distanceFromDoor", &DoorData::distanceFromDoor, "metres; 6");
}

void DoorStateText::Reflect(Platform::TypeBuilder<DoorStateText>& type) {
  type.Field("isTextEnabled", &DoorStateText::isTextEnabled)
      .Field("doorLockText", &DoorStateText::doorLockText)
      .Field("doorUnLockText", &DoorStateText::doorUnLockText);
}

void ControllingDoor::Reflect(Platform::TypeBuilder<ControllingDoor>& type) {
  using C = ControllingDoor;
  type.Field("doorState", &C::doorState)
      .Field("DoorAudio", &C::DoorAudio)
      .Field("doorData", &C::doorData)
      .Field("DoorStateText", &C::DoorStateText)
      .Field("Player", &C::Player)
      .Operation("PlayDoorAnimation", &C::PlayDoorAnimation)
      .Operation("AutomaticCloseDoor", &C::AutomaticCloseDoor)
      .Operation("SettriggerValue", &C::SettriggerValue)
      .Operation("SettriggerClosedTriggerValue", &C::SettriggerClosedTriggerValue);
}

void ControllingDoor::Awake() {
  instance = this;
  audioSource = gameObject().GetComponent<Platform::AudioSource>();
  DoorAnimator = gameObject().GetComponent<Platform::Animator>();
  // A missing Animator is only a warning: the state still changes on each toggle, but no trigger
  // is sent.
  if (!DoorAnimator) {
    Platform::LogWarning("ControllingDoor on '" + gameObject().name +
                         "': no Animator; the door will not move.");
  }
}

void ControllingDoor::PlayDoorAnimation() {
  switch (doorState) {
    case DoorState::Open:
      // The state changes at once, not when the animation ends, so a second call during the swing
      // already asks for the opposite move.
      doorState = DoorState::Close;
      SettriggerClosedTriggerValue();
      break;
    case DoorState::Close:
    // Unlocked acts as a closed door. After its first opening the door alternates between Open and
    // Close, and this method does not return it to Unlocked.
    case DoorState::Unlocked:
      doorState = DoorState::Open;
      SettriggerValue();
      break;
    // A locked door ignores the call; doorState must be changed elsewhere before it can open.
    case DoorState::Locked:
      break;
  }
}

void ControllingDoor::AutomaticCloseDoor() {
  // This guard matters because PlayDoorAnimation toggles: called on a closed door, it would open
  // it.
  if (doorState != DoorState::Open) return;
  if (doorData.doorCloseAction != ::DoorData::DoorActionType::Automatic) return;
  if (!Player) return;
  // Measured in three dimensions between the two objects' positions, so a height difference counts
  // too.
  PlayerDISTANCE = glm::distance(Player->transform().position(), transform().position());
  // The limit itself closes the door: with a distance of 6, a player at 5.9 keeps it open and one
  // at exactly 6 does not.
  if (PlayerDISTANCE < doorData.distanceFromDoor) return;
  PlayDoorAnimation();
  // A box collider that was switched off while the door stood open comes back with the automatic
  // close. Closing through PlayDoorAnimation alone leaves it unchanged.
  if (auto* box = gameObject().GetComponent<Platform::BoxCollider>()) box->SetEnabled(true);
}

// Sends only the trigger and leaves doorState alone, so calling this operation directly can put
// the animation out of step with the state. The same holds for SettriggerClosedTriggerValue.
void ControllingDoor::SettriggerValue() {
  if (DoorAnimator) DoorAnimator->SetTrigger(Constant_Key::DoorOpen);
}

void ControllingDoor::SettriggerClosedTriggerValue() {
  if (DoorAnimator) DoorAnimator->SetTrigger(Constant_Key::Doorclosed);
}
