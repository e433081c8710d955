#pragma once
// Silences a one-off sound object: half a second after its first frame the audio source is
// switched off.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class DeActivateAudioSource : public Platform::Component {
  COMPONENT(DeActivateAudioSource, Platform::Component)

 public:
  static constexpr double kDelay = 0.5;  // seconds of game time

  Platform::Ref<Platform::AudioSource> audioSource;

 protected:
  void Start() override;

 private:
  Platform::Routine DisableAfterDelay();
};
