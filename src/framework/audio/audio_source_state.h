#pragma once
// What one audio source is doing: its clip, volume and whether it plays. The engine has no
// audio output yet, so the sound controller keeps this state and the audio back end, once it
// exists, plays what it says.

#include <cstdint>
#include <string>

#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

struct AudioSourceState {
  RECORD(AudioSourceState)

  std::string clip;  // resource path of the clip; empty for none
  float volume = 1.0f;
  bool loop = false;
  bool isPlaying = false;
  bool isPaused = false;
  std::int32_t playCount = 0;  // how often the clip was started from the beginning

  // From the beginning, cutting off what was playing.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
};

}  // namespace MirelGames::Briskwork::Controllers
