#include "framework/audio/brisk_sfx_controller.h"

#include <algorithm>

#include "framework/save_system/save_data.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::SoundType;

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
      .Field("BGAudioSource", &Brisk_SFXController::BGAudioSource)
      .Field("SFXAudioSource", &Brisk_SFXController::SFXAudioSource)
      .Field("SoundMixer", &Brisk_SFXController::SoundMixer)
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

void Brisk_SFXController::LoadDefaultVolumes() {
  if (!SaveData::Instance) return;  // nothing saved yet: the mixer keeps its values
  SoundMixer.SetFloat("MusicVolume", SaveData::Instance->MusicVolume);
  SoundMixer.SetFloat("SFXVolume", SaveData::Instance->SFXVolume);
}

void Brisk_SFXController::SetMusicVolume(float volume) {
  SoundMixer.SetFloat("MusicVolume", volume);
}

void Brisk_SFXController::SetSFXVolume(float volume) {
  SoundMixer.SetFloat("SFXVolume", volume);
}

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
  if (const std::string* clip = ClipFor(audioType)) SFXAudioSource.clip = *clip;
  SFXAudioSource.Play();
}

void Brisk_SFXController::PlayMusicLoop(SoundType audioType) {
  if (audioType == SoundType::GamePlayMusic) {
    BGAudioSource.clip = GamePlayMusic;
    BGAudioSource.Play();
  } else if (audioType == SoundType::MenusMusic && !Initialized) {
    BGAudioSource.clip = MenusMusic;
    BGAudioSource.volume = MenusMusicVolume;
    BGAudioSource.Play();
    Initialized = true;
  }
}

void Brisk_SFXController::CrossFadeMusicLoop(SoundType audioType) {
  std::string clip;
  if (audioType == SoundType::GamePlayMusic) {
    Initialized = false;
    clip = GamePlayMusic;
  } else if (audioType == SoundType::MenusMusic) {
    clip = MenusMusic;
  }
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, std::move(clip)));
}

void Brisk_SFXController::PauseMusicLoop() {
  BGAudioSource.Pause();
}

void Brisk_SFXController::ResumMusicLoop() {
  BGAudioSource.UnPause();
}

void Brisk_SFXController::StopMusicLoop() {
  BGAudioSource.Stop();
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
    i += timer > 0.0f ? realDelta / timer : 2.0f;
    BGAudioSource.volume = start + std::clamp(i, 0.0f, 1.0f) * (GamePlayVolume - start);
    if (i > 1.0f) break;
    co_await Platform::NextFrame{};
  }
  if (fadeType == FadeType::Out) {
    BGAudioSource.clip = audio;
    BGAudioSource.Play();
    co_await FadeSwitchAudio(SoundFadeDuration, FadeType::In, audio);
  }
}

}  // namespace MirelGames::Briskwork::Controllers
