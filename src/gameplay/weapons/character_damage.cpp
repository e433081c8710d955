/*
 * Takes hit points from a character, by contact with a weapon collider or by a direct call, and
 * starts its death when they run out. Both ways subtract first and then call NPC_Dead, which
 * returns while points remain. Sounds share one source through PlayClip, which refreshes the
 * volume on each request.
 */
#include "gameplay/weapons/character_damage.h"

#include "framework/save_system/save_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::SaveData;

void CharacterDamage::Reflect(Platform::TypeBuilder<CharacterDamage>& type) {
  type.Field("OnDeadEvent", &CharacterDamage::OnDeadEvent)
      .Field("damageDetection", &CharacterDamage::damageDetection)
      .Field("isDead", &CharacterDamage::isDead)
      .Field("hitPoints", &CharacterDamage::hitPoints, "100")
      .Field("clips", &CharacterDamage::clips, "0: death sound, 1: hit sound")
      .Operation("ApplyDamage", &CharacterDamage::ApplyDamage)
      .Operation("NPC_Dead", &CharacterDamage::NPC_Dead)
      .Operation("PlayHitSound", &CharacterDamage::PlayHitSound);
}

void CharacterDamage::Awake() {
  _isAlive = true;
  _animator = gameObject().GetComponent<Platform::Animator>();
  _deadAudio = gameObject().GetComponent<Platform::AudioSource>();
}

void CharacterDamage::OnTriggerEnter(Platform::Collider& other) {
  // `damageDetection` gates contact hits only. ApplyDamage works whatever its value.
  if (other.gameObject().layer != kWeaponLayer || !damageDetection) return;
  // Stops further hits from running the death steps again. From 100 points, the fifth touch of 20
  // reaches 0 and is the last one counted.
  if (hitPoints <= 0.0f) return;
  hitPoints -= kWeaponDamage;
  NPC_Dead();
}

void CharacterDamage::ApplyDamage(float damage) {
  if (hitPoints <= 0.0f) return;
  hitPoints -= damage;
  NPC_Dead();
}

void CharacterDamage::NPC_Dead() {
  // This can also be called directly as an operation, and then does nothing while hit points are
  // above zero.
  if (hitPoints > 0.0f) return;
  if (_isAlive) {
    _isAlive = false;
    if (_animator) _animator->SetTrigger(Death);
    PlayClip(0);
  }
  damageDetection = !damageDetection;
  OnDeadEvent.Invoke();
  isDead = true;
}

void CharacterDamage::PlayHitSound() {
  PlayClip(1);
}

void CharacterDamage::PlayClip(std::size_t index) {
  if (!_deadAudio) return;
  // Without save data the sound plays at full volume.
  _deadAudio->volume = SaveData::Instance ? SaveData::Instance->SFXVolume : 1.0f;
  // An index past the end, such as 1 with a single clip listed, logs a warning and leaves the
  // source's current clip alone. A clip that fails to load does the same without the warning.
  if (index >= clips.size()) {
    Platform::LogWarning("CharacterDamage on '" + gameObject().name + "' has no clip " +
                         std::to_string(index) + ": nothing plays.");
    return;
  }
  auto clip = gameObject().engine().System<Platform::AudioSystem>().LoadClip(clips[index]);
  if (!clip) return;
  _deadAudio->SetClip(std::move(clip));
  _deadAudio->Play();
}
