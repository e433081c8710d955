/*
 * Keeps the play and pause state of one audio source as plain flags; it makes no sound itself. A
 * paused source still has isPlaying set, so UnPause needs to clear just isPaused.
 */
#include "framework/audio/audio_source_state.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void AudioSourceState::Reflect(Platform::TypeBuilder<AudioSourceState>& type) {
  type.Field("clip", &AudioSourceState::clip, "resource path")
      .Field("volume", &AudioSourceState::volume, "0..1; 1")
      .Field("loop", &AudioSourceState::loop)
      .Field("isPlaying", &AudioSourceState::isPlaying, "run time")
      .Field("isPaused", &AudioSourceState::isPaused, "run time")
      .Field("playCount", &AudioSourceState::playCount, "run time");
}

void AudioSourceState::Play() {
  isPlaying = true;
  isPaused = false;
  playCount += 1;
}

void AudioSourceState::Pause() {
  // Pausing a stopped source does nothing, so a later Play is needed to start it.
  if (isPlaying) isPaused = true;
}

void AudioSourceState::UnPause() {
  isPaused = false;
}

void AudioSourceState::Stop() {
  isPlaying = false;
  isPaused = false;
}

}  // namespace MirelGames::Briskwork::Controllers
