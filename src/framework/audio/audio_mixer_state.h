#pragma once
// The audio mixer's exposed parameters "MusicVolume" and "SFXVolume", 0..1 as the settings
// pass them. The engine has no mixer yet; its mapping of the values will be part of its asset.

#include <optional>
#include <string_view>

#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

struct AudioMixerState {
  RECORD(AudioMixerState)

  float MusicVolume = 1.0f;
  float SFXVolume = 1.0f;

  // By exposed name; false (and nothing set) for a name the mixer does not expose.
  bool SetFloat(std::string_view name, float value);
  std::optional<float> GetFloat(std::string_view name) const;
};

}  // namespace MirelGames::Briskwork::Controllers
