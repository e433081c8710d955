#pragma once
// A house door the player opens through the interaction ray. A locked door shows its lock
// puzzle (a dial lock or keypad) a second after it is tried; solving the lock unlocks it. An
// open door with the Automatic close action closes itself once the player walks away.
//
// Scene singleton: `Instance()` is the first door found in the scene, cached; it is the door a
// lock unlocks when it is wired to no door of its own.

#include <cstdint>
#include <string>

#include "gameplay/doors/door_leaf.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"

using EventForLockedDoor = Platform::Event<>;
using EventForUnlockedDoor = Platform::Event<>;

class DoorController : public Platform::Component {
  COMPONENT(DoorController, Platform::Component)

 public:
  enum class DoorState : std::int32_t { Locked = 0, Unlocked = 1, Opened = 2, Closed = 3 };

  struct DoorControls {
    RECORD(DoorControls)
    enum class DoorActionType : std::int32_t { Button = 0, Interaction = 1, Automatic = 2 };
    DoorActionType doorOpenAction = DoorActionType::Interaction;  // informational only
    DoorActionType doorCloseAction = DoorActionType::Interaction;
    float doorOpenSpeed = 1.0f;     // animation speed while opening
    float doorCloseSpeed = 1.5f;    // animation speed while closing
    float distanceFromDoor = 3.0f;  // metres; automatic closing beyond this
  };
  struct DoorAudio {
    RECORD(DoorAudio)
    bool isUseAudio = true;
    std::string openAudioClip;  // resource paths of the clips
    std::string closeAudioClip;
    std::string closedAudioClip;  // the locked rattle
    float audioVolume = 1.0f;
  };
  struct DoorStateText {
    RECORD(DoorStateText)
    bool isTextEnabled = false;
    std::string doorLockText = "You need a key!";
    std::string doorUnLockText = "Door Unlocked";
  };
  struct DoorData {
    RECORD(DoorData)
    DoorControls doorControlsObject;
    DoorAudio doorAudioObject;
    DoorStateText doorStateText;
  };

  static constexpr const char* DoorOpenTrigger = "DoorOpen";
  static constexpr const char* DoorCloseTrigger = "DoorClose";
  static constexpr const char* DoorLockedTrigger = "DoorLocked";
  static constexpr double kLockDelay = DoorLeaf::kLockDelay;
  static constexpr double kPlayerDelay = 0.5;  // seconds before the player is taken

  static DoorController* Instance();

  // ---- Fields, in the order of the scene data ----
  bool subscribeDoorLockedEventbool = false;
  bool subscribeDoorUnlockedEventbool = false;
  EventForLockedDoor EventForLockDoor;      // code subscribers; not saved
  EventForUnlockedDoor EventForUnLockDoor;  // code subscribers; not saved
  DoorState doorState = DoorState::Closed;
  Platform::Ref<Platform::GameObject> lockObject;
  DoorData doorDataObject;
  Platform::Ref<Platform::GameObject> doorPivotObject;
  Platform::Ref<Platform::GameObject> playerObject;
  Platform::Ref<Platform::Animator> doorAnimator;
  Platform::Ref<Platform::AudioSource> audioSource;

  // The interaction entry: tries, opens or closes the door by its state.
  void PlayDoorAnimationAccordingToDoorState();
  // The lock's success.
  void UnlockTheDoor();
  // The lock's failure: the door rattles and the lock comes back.
  void AcessDenidFunctuion();
  // Operates the level's door, or shows `obj` (a hint panel) while that door is locked.
  void CheckDoorStatus(Platform::Ref<Platform::GameObject> obj);
  void ActiveTheLockSystem();
  void DeactiveTheLockSystem();
  void TriggerDoorOpenAnimation();
  void TriggerDoorCloseAnimation();
  void TriggerDoorLockedAnimation();
  void SetTriggerAnimation(const std::string& triggerValue, float animationSpeed);
  void PlayAudio(const std::string& audioClip);
  void StopAudio();
  // The prompt provider installed on the door's InteractableObject.
  std::string SetTextAccordingToTheDoorState();
  void Init();
  void InitAfterSomeWait();
  void AutomaticDoorClose();

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void Update() override { AutomaticDoorClose(); }
  void OnDestroy() override;

 private:
  // The moving part and its sound, over this controller's fields.
  DoorLeaf Leaf();
};

template <>
struct Platform::EnumTraits<DoorController::DoorState> {
  using E = DoorController::DoorState;
  static constexpr std::array entries{
      EnumEntry<E>{E::Locked, "Locked"}, EnumEntry<E>{E::Unlocked, "Unlocked"},
      EnumEntry<E>{E::Opened, "Opened"}, EnumEntry<E>{E::Closed, "Closed"}};
};

template <>
struct Platform::EnumTraits<DoorController::DoorControls::DoorActionType> {
  using E = DoorController::DoorControls::DoorActionType;
  static constexpr std::array entries{EnumEntry<E>{E::Button, "Button"},
                                      EnumEntry<E>{E::Interaction, "Interaction"},
                                      EnumEntry<E>{E::Automatic, "Automatic"}};
};
