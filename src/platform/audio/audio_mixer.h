#pragma once
// The game's mixer: two groups, "Music" and "SFX", each with an exposed volume parameter
// ("MusicVolume", "SFXVolume"). A parameter is a value 0..1 (clamped) and the group's gain is
// that value as a linear amplitude factor: 1 is full level, 0.5 is -6 dB, 0 is silence.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/reflect/enum_traits.h"

namespace Platform {

enum class AudioMixerGroup : std::int32_t { Music = 0, SFX = 1 };

template <>
struct EnumTraits<AudioMixerGroup> {
  static constexpr std::array entries{EnumEntry{AudioMixerGroup::Music, "Music"},
                                      EnumEntry{AudioMixerGroup::SFX, "SFX"}};
};

class AudioMixer {
 public:
  // False, and nothing changes, for a name the mixer does not expose.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  // The amplitude factor applied to every source routed to the group.
  float Gain(AudioMixerGroup group) const;

 private:
  float* Parameter(std::string_view name);
  float musicVolume_ = 1.0f;
  float sfxVolume_ = 1.0f;
};

}  // namespace Platform
