/*
 * Plays music on one audio source and single effects on another, and passes the volume settings to
 * the engine's mixer. A sound type is turned into a clip path, PutClip puts that on the source,
 * and Play starts it. Methods that touch a source get it through EnsureSource, so they also work
 * before Awake or without an assigned source. Loudness has two independent parts: the mixer
 * parameters carry the user's settings, while the music source's own volume carries the menu level
 * and the fades. Changing clips with a fade runs as a coroutine over several frames.
 */
#include "framework/audio/brisk_sfx_controller.h"

#include <algorithm>
#include <memory>

#include "framework/save_system/save_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::SoundType;
using Platform::AudioMixerGroup;
using Platform::AudioSource;

namespace {

// Puts the clip at `path` on the source; an empty path leaves it with no clip, so it plays
// nothing rather than the clip it held before.
void PutClip(AudioSource& source, const std::string& path) {
  if (path.empty()) {
    source.SetClip(std::shared_ptr<const Platform::AudioClip>{});
  } else {
    source.SetClip(path);
  }
}

}  // namespace

void Brisk_SFXController::Reflect(Platform::TypeBuilder<Brisk_SFXController>& type) {
  type.Field("SoundFadeDuration", &Brisk_SFXController::SoundFadeDuration, "seconds, 0-2; 0.5")
      .Field("SplashScreen", &Brisk_SFXController::SplashScreen, "clip")
      .Field("MenusMusic", &Brisk_SFXController::MenusMusic, "clip")
      .Field("GamePlayMusic", &Brisk_SFXController::GamePlayMusic, "clip")
      .Field("MenusMusicVolume", &Brisk_SFXController::MenusMusicVolume, "0..1")
      .Field("GamePlayVolume", &Brisk_SFXController::GamePlayVolume, "0..1")
      .Field("LevelComplete", &Brisk_SFXController::LevelComplete, "clip")
      .Field("LevelFailed", &Brisk_SFXController::LevelFailed, "clip")
      .Field("CountDown", &Brisk_SFXController::CountDown, "clip")
      .Field("ButtonPress", &Brisk_SFXController::ButtonPress, "clip")
      .Field("VirtualItemPurchase", &Brisk_SFXController::VirtualItemPurchase, "clip")
      .Field("CurrencyItemPurchase", &Brisk_SFXController::CurrencyItemPurchase, "clip")
      .Field("BGAudioSource", &Brisk_SFXController::BGAudioSource, "audio source; own if none")
      .Field("SFXAudioSource", &Brisk_SFXController::SFXAudioSource, "audio source; own if none")
      .Field("Initialized", &Brisk_SFXController::Initialized, "run time")
      .Field("tempMusicVolume", &Brisk_SFXController::tempMusicVolume, "not used")
      .Field("tempSFXVolume", &Brisk_SFXController::tempSFXVolume, "not used")
      .Operation("Initialize", &Brisk_SFXController::Initialize)
      .Operation("LoadDefaultVolumes", &Brisk_SFXController::LoadDefaultVolumes)
      .Operation("SetMusicVolume", &Brisk_SFXController::SetMusicVolume)
      .Operation("SetSFXVolume", &Brisk_SFXController::SetSFXVolume)
      .Operation("PlaySingleSFX", &Brisk_SFXController::PlaySingleSFX)
      .Operation("PlayMusicLoop", &Brisk_SFXController::PlayMusicLoop)
      .Operation("CrossFadeMusicLoop", &Brisk_SFXController::CrossFadeMusicLoop)
      .Operation("PauseMusicLoop", &Brisk_SFXController::PauseMusicLoop)
      .Operation("ResumMusicLoop", &Brisk_SFXController::ResumMusicLoop)
      .Operation("StopMusicLoop", &Brisk_SFXController::StopMusicLoop);
}

void Brisk_SFXController::Awake() {
  SingletonPersistent<Brisk_SFXController>::Awake();
  // A destroyed copy must stop here, or it would add audio sources to an object that is going
  // away.
  if (IsDestroyed()) return;
  EnsureSource(BGAudioSource, AudioMixerGroup::Music, true);
  EnsureSource(SFXAudioSource, AudioMixerGroup::SFX, false);
}

AudioSource& Brisk_SFXController::EnsureSource(Platform::Ref<AudioSource>& source,
                                               AudioMixerGroup group, bool loop) {
  // Loop and playOnAwake are set just on a source created here; an assigned one keeps its own
  // settings. The new source is stored in the reference, so later calls find it and don't add
  // another.
  if (!source) {
    AudioSource& own = gameObject().AddComponent<AudioSource>();
    own.playOnAwake = false;
    own.loop = loop;
    source = &own;
  }
  // The mixer's volumes only reach a source routed to their group.
  source->outputAudioMixerGroup = group;
  return *source;
}

Platform::AudioMixer& Brisk_SFXController::SoundMixer() {
  return gameObject().engine().System<Platform::AudioSystem>().mixer();
}

void Brisk_SFXController::LoadDefaultVolumes() {
  if (!SaveData::Instance) return;  // nothing saved yet: the mixer keeps its values
  SoundMixer().SetFloat("MusicVolume", SaveData::Instance->MusicVolume);
  SoundMixer().SetFloat("SFXVolume", SaveData::Instance->SFXVolume);
}

void Brisk_SFXController::SetMusicVolume(float volume) {
  // Goes to the mixer and not to the source's volume, which the fades overwrite on each step.
  SoundMixer().SetFloat("MusicVolume", volume);
}

void Brisk_SFXController::SetSFXVolume(float volume) {
  SoundMixer().SetFloat("SFXVolume", volume);
}

// Gives the path field for a single sound, or null for the two music types, which PlayMusicLoop
// and CrossFadeMusicLoop handle. The pointer refers to this controller's own field, so it is valid
// no longer than the controller.
const std::string* Brisk_SFXController::ClipFor(SoundType audioType) const {
  switch (audioType) {
    case SoundType::GameSplash:
      return &SplashScreen;
    case SoundType::LevelComplete:
      return &LevelComplete;
    case SoundType::LevelFailed:
      return &LevelFailed;
    case SoundType::ButtonPressed:
      return &ButtonPress;
    case SoundType::CountDown:
      return &CountDown;
    case SoundType::VirtualItemPurchased:
      return &VirtualItemPurchase;
    case SoundType::CurrencyItemPurchase:
      return &CurrencyItemPurchase;
    case SoundType::MenusMusic:
    case SoundType::GamePlayMusic:
      break;
  }
  return nullptr;
}

void Brisk_SFXController::PlaySingleSFX(SoundType audioType) {
  AudioSource& source = EnsureSource(SFXAudioSource, AudioMixerGroup::SFX, false);
  // Null and empty differ here: a null result keeps the clip the source already holds and plays
  // that, while an empty path clears the clip. Effects share this one source, so each new clip
  // replaces the one before.
  if (const std::string* clip = ClipFor(audioType)) PutClip(source, *clip);
  source.Play();
}

void Brisk_SFXController::PlayMusicLoop(SoundType audioType) {
  AudioSource& source = EnsureSource(BGAudioSource, AudioMixerGroup::Music, true);
  // Gameplay music starts afresh on each call. Menu music is guarded by Initialized: a second
  // request while it is set changes nothing, so the track isn't restarted. StopMusicLoop or a
  // cross-fade to gameplay music clears the flag.
  if (audioType == SoundType::GamePlayMusic) {
    PutClip(source, GamePlayMusic);
    source.Play();
  } else if (audioType == SoundType::MenusMusic && !Initialized) {
    PutClip(source, MenusMusic);
    source.volume = MenusMusicVolume;
    source.Play();
    Initialized = true;
  }
}

void Brisk_SFXController::CrossFadeMusicLoop(SoundType audioType) {
  // Stays empty for a type that is not music, so the fade then ends with no clip on the source.
  std::string clip;
  if (audioType == SoundType::GamePlayMusic) {
    Initialized = false;
    clip = GamePlayMusic;
  } else if (audioType == SoundType::MenusMusic) {
    clip = MenusMusic;
  }
  // The coroutine takes the path by value and keeps its own copy, which it needs because it goes
  // on running after this method has returned.
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, std::move(clip)));
}

void Brisk_SFXController::PauseMusicLoop() {
  EnsureSource(BGAudioSource, AudioMixerGroup::Music, true).Pause();
}

void Brisk_SFXController::ResumMusicLoop() {
  EnsureSource(BGAudioSource, AudioMixerGroup::Music, true).UnPause();
}

void Brisk_SFXController::StopMusicLoop() {
  EnsureSource(BGAudioSource, AudioMixerGroup::Music, true).Stop();
  // Lets the next request for menu music start it again; pausing leaves the flag alone.
  Initialized = false;
}

Platform::Routine Brisk_SFXController::FadeSwitchAudio(float timer, FadeType fadeType,
                                                       std::string audio) {
  const float start = fadeType == FadeType::Out ? 1.0f : 0.0f;
  float i = 0.0f;
  // One step a frame by the real frame time, so the half takes `timer` seconds of real time
  // whatever the time scale; a zero duration ends it on the first step.
  while (true) {
    const float realDelta = Platform::Time::unscaledDeltaTime();
    // Adds this frame's share of the half. With a timer of 0.5 s and frames of 0.125 s, i grows by
    // 0.25 a step: it reaches 1.0 on the fourth, which does not yet end the loop, and 1.25 on the
    // fifth, which does. The clamp below keeps that overshoot out of the volume.
    i += timer > 0.0f ? realDelta / timer : 2.0f;
    EnsureSource(BGAudioSource, AudioMixerGroup::Music, true).volume =
        start + std::clamp(i, 0.0f, 1.0f) * (GamePlayVolume - start);
    if (i > 1.0f) break;
    co_await Platform::NextFrame{};
  }
  // The clip changes between the two halves. The second half is called with FadeType::In, which
  // skips this block, so the call nests just once.
  if (fadeType == FadeType::Out) {
    AudioSource& source = EnsureSource(BGAudioSource, AudioMixerGroup::Music, true);
    PutClip(source, audio);
    source.Play();
    co_await FadeSwitchAudio(SoundFadeDuration, FadeType::In, audio);
  }
}

}  // namespace MirelGames::Briskwork::Controllers
