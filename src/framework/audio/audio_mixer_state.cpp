/*
 * Maps the exposed names "MusicVolume" and "SFXVolume" to two float fields. Names must match
 * exactly, case included, and values are stored unclamped, so 1.5 reads back as 1.5; for an
 * unknown name SetFloat returns false and GetFloat an empty optional.
 */
#include "framework/audio/audio_mixer_state.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void AudioMixerState::Reflect(Platform::TypeBuilder<AudioMixerState>& type) {
  type.Field("MusicVolume", &AudioMixerState::MusicVolume, "0..1; 1")
      .Field("SFXVolume", &AudioMixerState::SFXVolume, "0..1; 1");
}

bool AudioMixerState::SetFloat(std::string_view name, float value) {
  if (name == "MusicVolume") {
    MusicVolume = value;
  } else if (name == "SFXVolume") {
    SFXVolume = value;
  } else {
    return false;
  }
  return true;
}

std::optional<float> AudioMixerState::GetFloat(std::string_view name) const {
  if (name == "MusicVolume") return MusicVolume;
  if (name == "SFXVolume") return SFXVolume;
  return std::nullopt;
}

}  // namespace MirelGames::Briskwork::Controllers
