#pragma once
// The attack button of the hand-held weapon: each attack swings left and right in turn, with
// the weapon's hit volume (a capsule on layer 14) switched on while it runs. A click makes one
// half-second swing; with the event-trigger wiring a held button swings every half second
// until it is released.
//
// An attack cut short (the player gets into a car, the rig is switched off) switches the hit
// volume off at once and leaves the button ready for the next attack.

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/reflect/enum_traits.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"

class WeaponAttack : public Platform::Component {
  COMPONENT(WeaponAttack, Platform::Component)

 public:
  // How the attack button is wired.
  enum class EventType : std::int32_t { OnClick = 0, OnEventTrigger = 1 };

  static constexpr double kSwingSeconds = 0.5;  // game time

  // ---- Fields, in the order of the scene data ----
  EventType eventType = EventType::OnClick;
  Platform::Ref<Platform::Button> actionButton;
  Platform::Ref<Platform::GameObject> weaponObject;  // the model; carries the weapon animator
  Platform::Ref<Platform::GameObject> weponObj;      // carries the hit volume
  Platform::Ref<Platform::AudioSource> _source;      // the swing sound
  Platform::Ref<Platform::EventTrigger> eventTrigger;
  Platform::Ref<Platform::Animator> weaponAnimator;
  bool isWeaponHit = false;     // an attack is running
  bool meleeSwingLeft = false;  // the last swing was a left one
  bool isPressed = false;       // the attack goes on
  std::string meleeSwingRightAnim = "MeleeSwingRight";
  std::string meleeSwingLeftAnim = "MeleeSwingLeft";

  void HitActionOnClick();
  void OnPointerDownDelegate(glm::vec2 data);
  void OnPointerUpDelegate(glm::vec2 data);
  void GeneralAnimationPlay(const std::string& triggerValue);
  void MeleeSwingRightEvent();
  void MeleeSwingLeftEvent();
  float GetTheAnimatorStateInfo() const;

  // The hit volume is live.
  bool IsHitVolumeOn() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InstallListeners();
  void SetHitVolume(bool on);
  void StopAttack();
  Platform::Routine HitByWeapon();

  bool resolved_ = false;
  Platform::RoutineHandle attack_;
  Platform::Subscription pointerDown_;
  Platform::Subscription pointerUp_;
};

template <>
struct Platform::EnumTraits<WeaponAttack::EventType> {
  using E = WeaponAttack::EventType;
  static constexpr std::array entries{EnumEntry<E>{E::OnClick, "OnClick"},
                                      EnumEntry<E>{E::OnEventTrigger, "OnEventTrigger"}};
};
