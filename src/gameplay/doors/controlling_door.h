#pragma once
// A simple door without lock or prompt: interaction opens and closes it, and with the
// Automatic close action it closes once the player is far enough away. It plays no sounds and
// shows no texts; its records only carry the same settings as the house door's.
//
// `instance` is the last one created.

#include <cstdint>
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"

struct DoorAudio {
  RECORD(DoorAudio)
  bool isUseAudio = true;
  std::string openAudioClip;
  std::string closeAudioClip;
  std::string closedAudioClip;
  float audioVolume = 1.0f;
};

struct DoorData {
  RECORD(DoorData)
  enum class DoorActionType : std::int32_t { Button = 0, Interaction = 1, Automatic = 2 };
  DoorActionType doorOpenAction = DoorActionType::Interaction;
  DoorActionType doorCloseAction = DoorActionType::Interaction;
  float doorOpenSpeed = 1.0f;
  float doorCloseSpeed = 1.5f;
  float distanceFromDoor = 6.0f;  // metres; reached or passed, the door closes
};

struct DoorStateText {
  RECORD(DoorStateText)
  bool isTextEnabled = false;
  std::string doorLockText = "You need a key!";
  std::string doorUnLockText = "Door Unlocked";
};

class ControllingDoor : public Platform::Component {
  COMPONENT(ControllingDoor, Platform::Component)

 public:
  enum class DoorState : std::int32_t { Open = 0, Close = 1, Unlocked = 2, Locked = 3 };

  static inline Platform::Ref<ControllingDoor> instance;

  // ---- Fields, in the order of the scene data ----
  DoorState doorState = DoorState::Close;
  ::DoorAudio DoorAudio;
  ::DoorData doorData;
  ::DoorStateText DoorStateText;
  Platform::Ref<Platform::AudioSource> audioSource;
  Platform::Ref<Platform::Animator> DoorAnimator;
  Platform::Ref<Platform::GameObject> Player;
  float PlayerDISTANCE = 0.0f;  // metres; last measured

  void PlayDoorAnimation();
  void AutomaticCloseDoor();
  void SettriggerValue();
  void SettriggerClosedTriggerValue();

 protected:
  void Awake() override;
  void Update() override { AutomaticCloseDoor(); }
};

template <>
struct Platform::EnumTraits<ControllingDoor::DoorState> {
  using E = ControllingDoor::DoorState;
  static constexpr std::array entries{
      EnumEntry<E>{E::Open, "Open"}, EnumEntry<E>{E::Close, "Close"},
      EnumEntry<E>{E::Unlocked, "Unlocked"}, EnumEntry<E>{E::Locked, "Locked"}};
};

template <>
struct Platform::EnumTraits<DoorData::DoorActionType> {
  using E = DoorData::DoorActionType;
  static constexpr std::array entries{EnumEntry<E>{E::Button, "Button"},
                                      EnumEntry<E>{E::Interaction, "Interaction"},
                                      EnumEntry<E>{E::Automatic, "Automatic"}};
};
