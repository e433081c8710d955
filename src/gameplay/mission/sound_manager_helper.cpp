/*
 * Plays sound effects by short name on one shared audio source and passes slider movements on to
 * the saved volumes, the settings panel and the framework's sources. Start takes the source and
 * schedules AddSliders, which extends the slider lists once the panel has built its own. Both play
 * methods go through PrepareClip, so a new effect replaces the clip set before it.
 */
#include "gameplay/mission/sound_manager_helper.h"

#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/save_system/save_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::Brisk_GameSettings;
using MirelGames::Briskwork::Controllers::Brisk_SFXController;
using MirelGames::Briskwork::Controllers::SaveData;

namespace {
// The settings panel builds its sliders in its own first frame; they are picked up after it.
constexpr double kAddSlidersDelay = 0.2;

// A path without a slash is its own name, and one ending in a slash gives an empty name.
std::string_view ClipName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

float SavedSfxVolume() {
  // Full volume stands in when no save data exists, so effects can still be heard.
  return SaveData::Instance ? SaveData::Instance->SFXVolume : 1.0f;
}

// The second entry of a slider list is the settings panel's.
void SetSecond(const std::vector<Platform::Ref<Platform::Slider>>& sliders, float value) {
  // Until AddSliders has run, a list with one level slider has no second entry, and the call does
  // nothing.
  if (sliders.size() < 2 || !sliders[1]) return;
  // Setting the value without notifying keeps the panel's slider from reporting this as a new
  // change and starting another round of updates.
  sliders[1]->SetValueWithoutNotify(value);
}
}  // namespace

void SoundManagerHelper::Reflect(Platform::TypeBuilder<SoundManagerHelper>& type) {
  type.Field("source", &SoundManagerHelper::source, "taken on the first frame")
      .Field("Clips", &SoundManagerHelper::Clips, "resource paths")
      .Field("sfxSliders", &SoundManagerHelper::sfxSliders)
      .Field("musicSlider", &SoundManagerHelper::musicSlider)
      .Operation("PlaySFX", &SoundManagerHelper::PlaySFX)
      .Operation("PlaySFXWithLoop", &SoundManagerHelper::PlaySFXWithLoop)
      .Operation("StopSfxSound", &SoundManagerHelper::StopSfxSound)
      .Operation("SetMusicSliderVolume", &SoundManagerHelper::SetMusicSliderVolume)
      .Operation("SetSfxSliderVolume", &SoundManagerHelper::SetSfxSliderVolume)
      .Operation("AddSliders", &SoundManagerHelper::AddSliders)
      .Operation("SetSliderValuesOnStart", &SoundManagerHelper::SetSliderValuesOnStart);
}

void SoundManagerHelper::Start() {
  // Replaces whatever the scene data put in `source`; a null result is kept, and the play and stop
  // methods test for it.
  source = gameObject().GetComponent<Platform::AudioSource>();
  if (!source) {
    Platform::LogWarning("SoundManagerHelper on '" + gameObject().name +
                         "' has no audio source: its effects stay silent.");
  }
  // The method is given by name, so renaming it means changing this string and the entry in
  // Reflect as well.
  Invoke("AddSliders", kAddSlidersDelay);
}

const std::string* SoundManagerHelper::FindClip(std::string_view name) const {
  for (const std::string& path : Clips) {
    // The comparison is exact, including case. The returned pointer refers into `Clips` and goes
    // stale if that list changes.
    if (ClipName(path) == name) return &path;
  }
  return nullptr;
}

bool SoundManagerHelper::PrepareClip(std::string_view name, bool loop) {
  const std::string* path = FindClip(name);
  // Everything that can fail comes before the first write to `source`, so a failed request leaves
  // the current sound and its settings alone.
  if (!path || !source) return false;
  auto clip = gameObject().engine().System<Platform::AudioSystem>().LoadClip(*path);
  if (!clip) return false;  // the loader has said why
  // Volume and loop are set for every clip because the source is shared: without this a single
  // effect played after a looping one would loop too. Reading the saved volume here lets a slider
  // change reach the next effect.
  source->volume = SavedSfxVolume();
  source->loop = loop;
  source->SetClip(std::move(clip));
  return true;
}

void SoundManagerHelper::PlaySFX(std::string_view name) {
  if (PrepareClip(name, false)) source->Play();
}

void SoundManagerHelper::PlaySFXWithLoop(std::string_view name) {
  if (PrepareClip(name, true)) source->Play();
}

void SoundManagerHelper::StopSfxSound() {
  if (source) source->Stop();
}

void SoundManagerHelper::SetMusicSliderVolume(Platform::Ref<Platform::Slider> currentSlider) {
  if (!currentSlider) return;
  // Read once, so the save, the panel's slider and the playing source all get the same number.
  // Each of the three is optional and is skipped on its own when missing.
  const float value = currentSlider->value();
  if (SaveData::Instance) SaveData::Instance->MusicVolume = value;
  SetSecond(musicSlider, value);
  if (Brisk_SFXController* sound = Brisk_SFXController::Instance.Get()) {
    if (sound->BGAudioSource) sound->BGAudioSource->volume = value;
  }
}

void SoundManagerHelper::SetSfxSliderVolume(Platform::Ref<Platform::Slider> currentSlider) {
  if (!currentSlider) return;
  const float value = currentSlider->value();
  if (SaveData::Instance) SaveData::Instance->SFXVolume = value;
  SetSecond(sfxSliders, value);
  if (Brisk_SFXController* sound = Brisk_SFXController::Instance.Get()) {
    // This is the framework's effects source; this component's own `source` picks up the new
    // volume at its next PrepareClip.
    if (sound->SFXAudioSource) sound->SFXAudioSource->volume = value;
  }
}

void SoundManagerHelper::AddSliders() {
  if (Brisk_GameSettings* panel = Brisk_GameSettings::Instance.Get()) {
    // Appending keeps the level's slider first, which puts the panel's at index 1, where SetSecond
    // looks for it, when the scene lists one slider.
    sfxSliders.push_back(panel->SFXSlider);
    musicSlider.push_back(panel->MusicSlider);
  }
  // Runs even when there is no settings panel, since it works on the framework's audio sources and
  // not on the sliders.
  SetSliderValuesOnStart();
}

void SoundManagerHelper::SetSliderValuesOnStart() {
  if (!SaveData::Instance || SaveData::Instance->MusicVolume > 0.0f) return;
  Brisk_SFXController* sound = Brisk_SFXController::Instance.Get();
  if (!sound) return;
  if (sound->BGAudioSource) sound->BGAudioSource->volume = SaveData::Instance->MusicVolume;
  if (sound->SFXAudioSource) sound->SFXAudioSource->volume = SaveData::Instance->SFXVolume;
}
