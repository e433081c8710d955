#pragma once
// Plays the level's named sound effects ("pick" after an interaction, "securityalarm" when a
// camera sees the thief, the drawers' own) on one audio source, and keeps the level's volume
// sliders and the settings panel's in step with the saved volumes.
//
// A clip is named after the last part of its resource path: "Sounds/Mission/pick" is "pick".

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"

class SoundManagerHelper : public Platform::Component {
  COMPONENT(SoundManagerHelper, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::AudioSource> source;               // its own, taken on the first frame
  std::vector<std::string> Clips;                            // resource paths; names are unique
  std::vector<Platform::Ref<Platform::Slider>> sfxSliders;   // the level's first, then the panel's
  std::vector<Platform::Ref<Platform::Slider>> musicSlider;  // the level's first, then the panel's

  // Plays the named clip once at the saved effects volume; an unknown name plays nothing.
  void PlaySFX(std::string_view name);
  // Plays the named clip looping until the source is stopped.
  void PlaySFXWithLoop(std::string_view name);
  void StopSfxSound();
  void SetMusicSliderVolume(Platform::Ref<Platform::Slider> currentSlider);
  void SetSfxSliderVolume(Platform::Ref<Platform::Slider> currentSlider);
  // Appends the settings panel's sliders, then applies the saved volumes.
  void AddSliders();
  // With the music muted in the save, the framework's sources take the saved volumes.
  void SetSliderValuesOnStart();

  // The resource path of the clip with that name, or none.
  const std::string* FindClip(std::string_view name) const;

 protected:
  void Start() override;

 private:
  // Sets up `source` for the named clip; false (and nothing changed) when it can't play.
  bool PrepareClip(std::string_view name, bool loop);
};
