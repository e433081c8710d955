#pragma once
// Gives a one-off sound object the player's effects volume and, when asked, hides the object
// once its sound has had its time. On an object without an audio source it does nothing.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class SOundVolumeController : public Platform::Component {
  COMPONENT(SOundVolumeController, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::AudioSource> _source;  // its own audio source, taken at start
  bool disableAudioSource = false;
  float timeToDeactiveSound = 0.0f;  // seconds of game time

  // Hides the source's object.
  void CloseSoundEffectAferTime();

 protected:
  void Start() override;
};
