#pragma once
// A garage door the player opens through the interaction ray: it rolls up and down, starts
// locked when the scene says so and then shows its lock puzzle a second after it is tried.
// Unlike the house door it plays no animation on unlocking, and its player comes from the
// scene.

#include <cstdint>
#include <string>

#include "gameplay/doors/door_leaf.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"

class GarageController : public Platform::Component {
  COMPONENT(GarageController, Platform::Component)

 public:
  enum class GarageState : std::int32_t { Locked = 0, Unlocked = 1, Opened = 2, Closed = 3 };

  struct GarageControls {
    RECORD(GarageControls)
    enum class GarageActionType : std::int32_t { Button = 0, Interaction = 1, Automatic = 2 };
    GarageActionType garageOpenAction = GarageActionType::Interaction;  // informational only
    GarageActionType garageCloseAction = GarageActionType::Interaction;
    float garageOpenSpeed = 1.0f;
    float garageCloseSpeed = 1.5f;
    float distanceFromDoor = 6.0f;  // metres
  };
  struct GarageAudio {
    RECORD(GarageAudio)
    bool isUseAudio = true;
    std::string openAudioClip;
    std::string closeAudioClip;
    std::string closedAudioClip;
    float audioVolume = 1.0f;
  };
  struct GarageStateText {
    RECORD(GarageStateText)
    bool isTextEnabled = false;
    std::string garageLockText = "You need a key to unlock!";
    std::string garageUnLockText = "Garage Unlocked";
  };
  struct GarageData {
    RECORD(GarageData)
    GarageControls garageControlsObject;
    GarageAudio garageAudioObject;
    GarageStateText garageStateText;
  };

  static constexpr const char* GarageOpenTrigger = "GarageOpen";
  static constexpr const char* GarageCloseTrigger = "GarageClose";
  static constexpr double kLockDelay = DoorLeaf::kLockDelay;
  static constexpr double kPromptDelay = 0.5;

  // ---- Fields, in the order of the scene data ----
  GarageState garageState = GarageState::Closed;
  Platform::Ref<Platform::GameObject> lockObject;
  GarageData garageDataObject;
  Platform::Ref<Platform::GameObject> garagePivotObject;
  Platform::Ref<Platform::GameObject> playerObject;
  Platform::Ref<Platform::Animator> garageAnimator;
  Platform::Ref<Platform::AudioSource> audioSource;

  void PlayDoorAnimationAccordingToGarageState();
  void UnlockTheDoor();
  void ActiveTheLockSystem();
  void DeactiveTheLockSystem();
  void TriggerDoorOpenAnimation();
  void TriggerDoorCloseAnimation();
  void TriggerDoorLockedAnimation() {}  // a garage has no locked animation
  void SetTriggerAnimation(const std::string& triggerValue, float animationSpeed);
  void PlayAudio(const std::string& audioClip);
  void StopAudio();
  std::string SetTextAccordingToTheGarageState();
  void Init();
  void InitAfterSomeWait();
  void AutomaticDoorClose();

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void Update() override { AutomaticDoorClose(); }

 private:
  // The moving part and its sound, over this controller's fields.
  DoorLeaf Leaf();
};

template <>
struct Platform::EnumTraits<GarageController::GarageState> {
  using E = GarageController::GarageState;
  static constexpr std::array entries{
      EnumEntry<E>{E::Locked, "Locked"}, EnumEntry<E>{E::Unlocked, "Unlocked"},
      EnumEntry<E>{E::Opened, "Opened"}, EnumEntry<E>{E::Closed, "Closed"}};
};

template <>
struct Platform::EnumTraits<GarageController::GarageControls::GarageActionType> {
  using E = GarageController::GarageControls::GarageActionType;
  static constexpr std::array entries{EnumEntry<E>{E::Button, "Button"},
                                      EnumEntry<E>{E::Interaction, "Interaction"},
                                      EnumEntry<E>{E::Automatic, "Automatic"}};
};
