/*
 * Helpers that let screens work with optional parts. The object setters check the reference and
 * then the widget, and the sound helpers ask the game manager before they touch the controller, so
 * a screen can call them without checks of its own.
 */
#include "framework/scenes/screen_support.h"

#include <string>

#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

void SetObjectActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetObjectText(const Platform::Ref<Platform::GameObject>& object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->GetComponent<Platform::Text>()) label->text = std::string(text);
}

void SetObjectInteractable(const Platform::Ref<Platform::GameObject>& object, bool interactable) {
  if (!object) return;
  if (auto* widget = object->GetComponent<Platform::Selectable>()) {
    widget->SetInteractable(interactable);
  }
}

// Loads at most when no record exists yet. It returns a reference, so LoadProgress has to leave
// Instance set; callers share that one record and their changes show everywhere.
SaveData& Progress() {
  if (!SaveData::Instance) Brisk_SaveSystem::LoadProgress();
  return *SaveData::Instance;
}

void PlayScreenSound(Generic::SoundType sound) {
  // This check must come first, since the line below uses Instance without testing it.
  if (!GameManager::Instance().IsSFXControllerAvailable()) return;
  Brisk_SFXController::Instance->PlaySingleSFX(sound);
}

void PlayMenuMusic() {
  if (!GameManager::Instance().IsSFXControllerAvailable()) return;
  Brisk_SFXController::Instance->PlayMusicLoop(Generic::SoundType::MenusMusic);
}

void OpenSettingsPanel(std::string_view caller) {
  // The caller's name is used only for the warning, to show which screen asked.
  if (Brisk_GameSettings* settings = Brisk_GameSettings::Instance.Get()) {
    settings->OpenSettings(false);
    return;
  }
  Shared::SharedUtils::Log("Brisk_GameSettings is not present: " + std::string(caller) + "()",
                           Shared::SharedUtils::MessageSource::BRISK,
                           Shared::SharedUtils::MessageTypes::Warning);
}

}  // namespace MirelGames::Briskwork::Controllers
