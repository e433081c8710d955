/*
 * Sets the volume of the object's audio source from the save data once, in Start, so a later
 * change of SFXVolume does not reach a source already started. Start can also schedule the
 * deactivation, which acts on the _source found there.
 */
#include "gameplay/mission/sound_volume_controller.h"

#include "framework/save_system/save_data.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::SaveData;

void SOundVolumeController::Reflect(Platform::TypeBuilder<SOundVolumeController>& type) {
  type.Field("_source", &SOundVolumeController::_source, "taken at start")
      .Field("disableAudioSource", &SOundVolumeController::disableAudioSource)
      .Field("timeToDeactiveSound", &SOundVolumeController::timeToDeactiveSound, "seconds")
      .Operation("CloseSoundEffectAferTime", &SOundVolumeController::CloseSoundEffectAferTime);
}

void SOundVolumeController::Start() {
  _source = gameObject().GetComponent<Platform::AudioSource>();
  if (!_source) return;
  // Before the save file is read there is no stored volume: the source keeps its own.
  if (SaveData::Instance) _source->volume = SaveData::Instance->SFXVolume;
  // The string must match the name registered in Reflect, spelling included. The wait comes from
  // the field, not from the clip's length.
  if (disableAudioSource) Invoke("CloseSoundEffectAferTime", timeToDeactiveSound);
}

void SOundVolumeController::CloseSoundEffectAferTime() {
  if (_source) _source->gameObject().SetActive(false);
}
