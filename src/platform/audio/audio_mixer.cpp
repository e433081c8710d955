/*
 * Finds each volume by name through Parameter, which SetFloat and GetFloat share, so an unknown
 * name fails in both and changes nothing.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

namespace Platform {

float* AudioMixer::Parameter(std::string_view name) {
  if (name == "MusicVolume") return &musicVolume_;
  if (name == "SFXVolume") return &sfxVolume_;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  float* parameter = Parameter(name);
  if (!parameter) return false;
  *parameter = std::clamp(value, 0.0f, 1.0f);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  // The cast lets this const method share the lookup; it only reads through the pointer.
  float* parameter = const_cast<AudioMixer*>(this)->Parameter(name);
  if (!parameter) return false;
  value = *parameter;
  return true;
}

float AudioMixer::Gain(AudioMixerGroup group) const {
  return group == AudioMixerGroup::Music ? musicVolume_ : sfxVolume_;
}

}  // namespace Platform
