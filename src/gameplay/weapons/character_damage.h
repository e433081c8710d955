#pragma once
// A non-player character's health: the weapon's hit volume (layer 14) takes 20 hit points a
// touch, ApplyDamage any amount. At zero the character dies once: the "Death" trigger, the
// death sound, OnDeadEvent, `isDead` (the NPC logic stops for good). There is no revival.

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"

class CharacterDamage : public Platform::Component {
  COMPONENT(CharacterDamage, Platform::Component)

 public:
  static constexpr int kWeaponLayer = 14;
  static constexpr float kWeaponDamage = 20.0f;
  static inline const std::string Death = "Death";  // the death trigger

  // ---- Fields, in the order of the scene data ----
  Platform::EventList<> OnDeadEvent;
  bool damageDetection = false;  // reacts to the weapon's hit volume
  bool isDead = false;
  float hitPoints = 100.0f;
  bool _isAlive = true;
  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::AudioSource> _deadAudio;  // plays the hit and death sounds
  std::vector<std::string> clips;                   // 0: death sound, 1: hit sound

  void ApplyDamage(float damage);
  void NPC_Dead();
  void PlayHitSound();

 protected:
  void Awake() override;
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  void PlayClip(std::size_t index);
};
