/*
 * Carries three settings between the panel's controls, the save record, and the sound controller
 * and display that apply them. LoadStoredValues goes from the record to the controls and on to the
 * mixer and display; SaveSettings goes back from the controls to the record. Saving and discarding
 * both end in CloseSettings, which restarts time, tells the listeners and hides the panel.
 * Controls, record and sound controller may each be absent, and the steps that need them are then
 * skipped.
 */
#include "framework/audio/brisk_game_settings.h"

#include <algorithm>
#include <string>

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void Brisk_GameSettings::Reflect(Platform::TypeBuilder<Brisk_GameSettings>& type) {
  type.Field("SettingsPanel", &Brisk_GameSettings::SettingsPanel)
      .Field("MusicSlider", &Brisk_GameSettings::MusicSlider, "0..1")
      .Field("SFXSlider", &Brisk_GameSettings::SFXSlider, "0..1")
      .Field("GraphicsDropdown", &Brisk_GameSettings::GraphicsDropdown, "quality level index")
      .Field("CashText", &Brisk_GameSettings::CashText)
      .Operation("Initialize", &Brisk_GameSettings::Initialize)
      .Operation("LoadStoredValues", &Brisk_GameSettings::LoadStoredValues)
      .Operation("SetGraphicsQuality", &Brisk_GameSettings::SetGraphicsQuality)
      .Operation("SetMusicVolume", &Brisk_GameSettings::SetMusicVolume)
      .Operation("SetSFXVolume", &Brisk_GameSettings::SetSFXVolume)
      .Operation("OpenSettings", &Brisk_GameSettings::OpenSettings)
      .Operation("CloseSettings", &Brisk_GameSettings::CloseSettings)
      .Operation("SaveSettings", &Brisk_GameSettings::SaveSettings)
      .Operation("DiscardSettings", &Brisk_GameSettings::DiscardSettings)
      .Operation("CloseSettingPanel", &Brisk_GameSettings::CloseSettingPanel)
      .Operation("ButtonPressed", &Brisk_GameSettings::ButtonPressed);
}

void Brisk_GameSettings::Awake() {
  SingletonPersistent<Brisk_GameSettings>::Awake();
  // The base Awake may have destroyed this object as a later copy, so it must not go on to touch
  // the panel.
  if (IsDestroyed()) return;
  if (SettingsPanel) SettingsPanel->SetActive(false);
}

void Brisk_GameSettings::LoadStoredValues() {
  if (!SaveData::Instance) return;
  const SaveData& saved = *SaveData::Instance;
  if (MusicSlider) MusicSlider->SetValue(saved.MusicVolume);
  if (SFXSlider) SFXSlider->SetValue(saved.SFXVolume);
  if (GraphicsDropdown) GraphicsDropdown->SetValue(saved.GraphicsQuality);
  // The controller reads the record itself rather than the sliders, so the volumes are restored
  // even where a slider is missing. On a discard this is what takes back the live preview.
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    Brisk_SFXController::Instance->LoadDefaultVolumes();
  }
  // Must follow the dropdown's SetValue above, because the level is read from the dropdown and not
  // from the record.
  SetGraphicsQuality();
}

void Brisk_GameSettings::SetGraphicsQuality() {
  if (!GraphicsDropdown) return;
  // Keeps the raw index, while the display gets it clamped: a dropdown value of 3 is remembered as
  // 3 but drawn as 2.
  appliedQualityLevel_ = GraphicsDropdown->value();
  // The renderer draws textures, shadows and lamps by this level (0 low .. 2 high).
  gameObject().engine().display().qualityLevel = std::clamp(appliedQualityLevel_, 0, 2);
}

void Brisk_GameSettings::SetMusicVolume() {
  if (MusicSlider && GameManager::Instance().IsSFXControllerAvailable()) {
    Brisk_SFXController::Instance->SetMusicVolume(MusicSlider->value());
  }
}

void Brisk_GameSettings::SetSFXVolume() {
  if (SFXSlider && GameManager::Instance().IsSFXControllerAvailable()) {
    Brisk_SFXController::Instance->SetSFXVolume(SFXSlider->value());
  }
}

void Brisk_GameSettings::OpenSettings(bool StopTime) {
  if (SettingsPanel) SettingsPanel->SetActive(true);
  // The coins are read once, at opening; this class does not refresh the text while the panel
  // stays open.
  if (CashText && SaveData::Instance) CashText->text = std::to_string(SaveData::Instance->Coins);
  ButtonPressed();
  if (StopTime) Platform::Time::SetTimeScale(BriskSettings::GetPauseTimeScale());
}

void Brisk_GameSettings::CloseSettings() {
  // Sets the default scale whether or not OpenSettings stopped time, so code that runs at another
  // scale has to set it again afterwards.
  Platform::Time::SetTimeScale(BriskSettings::GetDefaultTimeScale());
  // Listeners run with the default time scale already back and the panel not yet hidden by this
  // call.
  OnGameSettingsClosed.Invoke();
  ButtonPressed();
  if (SettingsPanel) SettingsPanel->SetActive(false);
}

void Brisk_GameSettings::SaveSettings() {
  if (SaveData::Instance) {
    SaveData& saved = *SaveData::Instance;
    // A missing control leaves its saved value as it was. The fields have to be filled before
    // SaveProgress is called, and the panel closes even when there is no record to write to.
    if (MusicSlider) saved.MusicVolume = MusicSlider->value();
    if (SFXSlider) saved.SFXVolume = SFXSlider->value();
    if (GraphicsDropdown) saved.GraphicsQuality = GraphicsDropdown->value();
    Brisk_SaveSystem::SaveProgress();
  }
  CloseSettings();
}

void Brisk_GameSettings::DiscardSettings() {
  // Restoring comes before closing, so listeners to the closing event find the stored values back
  // in place.
  LoadStoredValues();
  CloseSettings();
}

void Brisk_GameSettings::ButtonPressed() {
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    Brisk_SFXController::Instance->PlaySingleSFX(Generic::SoundType::ButtonPressed);
  }
}

}  // namespace MirelGames::Briskwork::Controllers
