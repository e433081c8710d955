#pragma once
// The process-wide sound controller: the menu and gameplay music loops, the framework's sound
// cues and the player's volumes on the mixer. The first one to wake is Instance and survives
// scene loads; later copies destroy their own object. Callers check
// GameManager::IsSFXControllerAvailable() first.
//
// Clips are resource paths ("Sounds/UI/Click"). The music plays on BGAudioSource, routed to
// the mixer's Music group, and the cues on SFXAudioSource, routed to its SFX group; a source the
// scene does not supply is added to the controller's own object, so a controller never plays
// into nothing.

#include <cstdint>
#include <string>

#include "framework/settings/generic_enums.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shared/singleton_persistent.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_SFXController : public SingletonPersistent<Brisk_SFXController> {
  COMPONENT(Brisk_SFXController, SingletonPersistent<Brisk_SFXController>)

 public:
  enum class FadeType : std::int32_t { In = 0, Out = 1 };

  float SoundFadeDuration = 0.5f;  // seconds of real time per half of a cross-fade, 0..2
  std::string SplashScreen;        // clips: resource paths
  std::string MenusMusic;
  std::string GamePlayMusic;
  float MenusMusicVolume = 1.0f;  // source volume of the menu music
  float GamePlayVolume = 1.0f;    // where music fades end
  std::string LevelComplete;
  std::string LevelFailed;
  std::string CountDown;
  std::string ButtonPress;
  std::string VirtualItemPurchase;
  std::string CurrencyItemPurchase;
  Platform::Ref<Platform::AudioSource> BGAudioSource;   // the music loop
  Platform::Ref<Platform::AudioSource> SFXAudioSource;  // the cues, one at a time
  bool Initialized = false;                             // the menu music loop is already playing
  float tempMusicVolume = 0.0f;
  float tempSFXVolume = 0.0f;

  // The engine's mixer with the exposed parameters "MusicVolume" and "SFXVolume".
  Platform::AudioMixer& SoundMixer();

  void Initialize() { LoadDefaultVolumes(); }
  // The mixer takes the saved volumes.
  void LoadDefaultVolumes();
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);

  // Plays a cue from the start, cutting off the one playing. The music types restart the
  // cue source's current clip.
  void PlaySingleSFX(Generic::SoundType audioType);
  // GamePlayMusic restarts the gameplay loop; MenusMusic starts the menu loop only when it is
  // not already playing, so it runs on from one menu scene to the next.
  void PlayMusicLoop(Generic::SoundType audioType);
  void CrossFadeMusicLoop(Generic::SoundType audioType);
  void PauseMusicLoop();
  void ResumMusicLoop();
  void StopMusicLoop();
  // One half of a cross-fade over `timer` seconds of real time; the Out half then starts
  // `audio` and runs the In half.
  Platform::Routine FadeSwitchAudio(float timer, FadeType fadeType, std::string audio);

 protected:
  void Awake() override;

 private:
  const std::string* ClipFor(Generic::SoundType audioType) const;
  // Gives the source its own source when the scene supplied none, routed to `group`.
  Platform::AudioSource& EnsureSource(Platform::Ref<Platform::AudioSource>& source,
                                      Platform::AudioMixerGroup group, bool loop);
};

}  // namespace MirelGames::Briskwork::Controllers
