#pragma once
// The process-wide settings panel: music volume, sound volume and graphics quality, kept in the
// save record. The sliders preview the volumes live; Save stores them, Discard restores the
// stored ones. The first one to wake is Instance and survives scene loads; later copies
// destroy their own object.

#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shared/singleton_persistent.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_GameSettings : public SingletonPersistent<Brisk_GameSettings> {
  COMPONENT(Brisk_GameSettings, SingletonPersistent<Brisk_GameSettings>)

 public:
  Platform::Ref<Platform::GameObject> SettingsPanel;
  Platform::Ref<Platform::Slider> MusicSlider;         // 0..1
  Platform::Ref<Platform::Slider> SFXSlider;           // 0..1
  Platform::Ref<Platform::Dropdown> GraphicsDropdown;  // value = quality level index
  Platform::Ref<Platform::Text> CashText;              // the coins

  // Runs whenever the panel closes. Listeners stay until removed.
  static inline Platform::Event<> OnGameSettingsClosed;

  void Initialize() { LoadStoredValues(); }
  // The controls take the saved values; the sound controller reloads the saved volumes; the
  // graphics quality is applied.
  void LoadStoredValues();
  void SetGraphicsQuality();
  // Change handlers of the sliders: live preview on the sound controller, nothing stored.
  void SetMusicVolume();
  void SetSFXVolume();
  // Opens the panel; StopTime pauses the game (the gameplay scene opens it so).
  void OpenSettings(bool StopTime);
  void CloseSettings();
  void SaveSettings();
  void DiscardSettings();
  void CloseSettingPanel() { CloseSettings(); }
  void ButtonPressed();

  // The quality level last applied. The engine has no quality levels yet; the renderer reads
  // the level from here once it has them.
  std::int32_t AppliedQualityLevel() const { return appliedQualityLevel_; }

 protected:
  void Awake() override;

 private:
  std::int32_t appliedQualityLevel_ = -1;  // none applied yet
};

}  // namespace MirelGames::Briskwork::Controllers
