/*
 * Runs a melee attack as a coroutine driven by a button. Start looks up the animator, the event
 * trigger and the sound, then wires either the click or a pointer-down and pointer-up pair; both
 * routes end in HitByWeapon. That routine turns the hit volume on, alternates the swing triggers
 * while isPressed holds, then turns the volume off. isWeaponHit marks a running attack and keeps a
 * second one from starting.
 */
#include "gameplay/weapons/weapon_attack.h"

#include <algorithm>

#include "framework/save_system/save_data.h"
#include "platform/physics/capsule_collider.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::SaveData;

// weaponObject and weponObj are two separate references despite the near-identical names: the
// first is searched for the animator, the second for the capsule.
void WeaponAttack::Reflect(Platform::TypeBuilder<WeaponAttack>& type) {
  type.Field("eventType", &WeaponAttack::eventType, "OnClick or OnEventTrigger")
      .Field("actionButton", &WeaponAttack::actionButton)
      .Field("weaponObject", &WeaponAttack::weaponObject, "carries the weapon animator")
      .Field("weponObj", &WeaponAttack::weponObj, "carries the layer-14 capsule hit volume")
      .Field("meleeSwingRightAnim", &WeaponAttack::meleeSwingRightAnim, "MeleeSwingRight")
      .Field("meleeSwingLeftAnim", &WeaponAttack::meleeSwingLeftAnim, "MeleeSwingLeft")
      .Operation("HitActionOnClick", &WeaponAttack::HitActionOnClick)
      .Operation("GeneralAnimationPlay", &WeaponAttack::GeneralAnimationPlay)
      .Operation("MeleeSwingRightEvent", &WeaponAttack::MeleeSwingRightEvent)
      .Operation("MeleeSwingLeftEvent", &WeaponAttack::MeleeSwingLeftEvent);
}

void WeaponAttack::Start() {
  if (weaponObject) weaponAnimator = weaponObject->GetComponent<Platform::Animator>();
  if (actionButton) {
    eventTrigger = actionButton->gameObject().GetComponent<Platform::EventTrigger>();
  }
  isPressed = false;
  isWeaponHit = false;
  meleeSwingLeft = false;
  _source = gameObject().GetComponent<Platform::AudioSource>();
  // Set before the first wiring. An OnEnable that comes ahead of Start finds it false and skips,
  // because eventTrigger has not been looked up yet.
  resolved_ = true;
  InstallListeners();
}

void WeaponAttack::OnEnable() {
  if (resolved_) InstallListeners();
}

void WeaponAttack::OnDisable() {
  // The routine stops with the component; its hit volume must not stay live.
  StopAttack();
}

void WeaponAttack::InstallListeners() {
  if (eventType == EventType::OnClick) {
    if (!actionButton) return;
    // Clearing first keeps repeated enabling from stacking handlers. It also drops listeners that
    // other code added to this button.
    actionButton->onClick.RemoveAllListeners();
    actionButton->onClick.AddListener([this] { HitActionOnClick(); });
    return;
  }
  if (!eventTrigger) return;
  // One pair however often the rig is enabled, so a press starts one attack.
  pointerDown_ = eventTrigger->Add(Platform::EventTriggerType::PointerDown)
                     .callback.Subscribe([this](glm::vec2 data) { OnPointerDownDelegate(data); });
  pointerUp_ = eventTrigger->Add(Platform::EventTriggerType::PointerUp)
                   .callback.Subscribe([this](glm::vec2 data) { OnPointerUpDelegate(data); });
}

void WeaponAttack::HitActionOnClick() {
  if (!isWeaponHit) attack_ = StartCoroutine(HitByWeapon());
}

void WeaponAttack::OnPointerDownDelegate(glm::vec2) {
  // A press during the last swing of a released attack is dropped: isPressed stays false and the
  // attack still ends.
  if (isWeaponHit) return;
  isPressed = true;
  attack_ = StartCoroutine(HitByWeapon());
}

void WeaponAttack::OnPointerUpDelegate(glm::vec2) {
  isPressed = false;
}

bool WeaponAttack::IsHitVolumeOn() const {
  if (!weponObj) return false;
  const auto* volume = weponObj->GetComponent<Platform::CapsuleCollider>();
  return volume && volume->enabled() && weponObj->activeInHierarchy();
}

void WeaponAttack::SetHitVolume(bool on) {
  if (!weponObj) return;
  if (auto* volume = weponObj->GetComponent<Platform::CapsuleCollider>()) volume->SetEnabled(on);
}

void WeaponAttack::StopAttack() {
  if (attack_) StopCoroutine(attack_);
  attack_ = {};
  // A flag still set here means the routine was cut short before its own cleanup. meleeSwingLeft
  // is kept, so the next attack continues with the other side.
  if (!isWeaponHit) return;
  isWeaponHit = false;
  isPressed = false;
  SetHitVolume(false);
}

Platform::Routine WeaponAttack::HitByWeapon() {
  const Platform::WaitForSeconds swing{kSwingSeconds};
  if (isWeaponHit) co_return;
  isWeaponHit = true;
  SetHitVolume(true);
  if (_source) {
    _source->volume = SaveData::Instance ? SaveData::Instance->SFXVolume : 1.0f;
    _source->Play();
  }
  isPressed = true;
  // Release is noticed only after the wait. Pressed at 0 s and let go at 1.2 s, the button gives
  // swings at 0, 0.5 and 1.0 s, and the attack ends at 1.5 s.
  while (isPressed) {
    // The flag outlives the routine: after Start the first click swings left and the second swings
    // right.
    if (meleeSwingLeft) {
      meleeSwingLeft = false;
      GeneralAnimationPlay(meleeSwingRightAnim);
    } else {
      meleeSwingLeft = true;
      GeneralAnimationPlay(meleeSwingLeftAnim);
    }
    co_await swing;
    // The click wiring has no release handler, so the routine ends itself after one swing.
    if (eventType == EventType::OnClick) isPressed = false;
  }
  isWeaponHit = false;
  SetHitVolume(false);
}

void WeaponAttack::GeneralAnimationPlay(const std::string& triggerValue) {
  if (weaponAnimator) weaponAnimator->SetTrigger(triggerValue);
}

void WeaponAttack::MeleeSwingRightEvent() {
  GeneralAnimationPlay(meleeSwingRightAnim);
}

void WeaponAttack::MeleeSwingLeftEvent() {
  GeneralAnimationPlay(meleeSwingLeftAnim);
}

float WeaponAttack::GetTheAnimatorStateInfo() const {
  return weaponAnimator ? weaponAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}
