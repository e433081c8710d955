#pragma once
// Small steps every framework screen takes: switching designer-set objects that may be missing,
// and the sound controller's cues when it exists.

#include <string_view>

#include "framework/save_system/save_data.h"
#include "framework/settings/generic_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace MirelGames::Briskwork::Controllers {

// Each does nothing when the object (or the widget on it) is missing.
void SetObjectActive(const Platform::Ref<Platform::GameObject>& object, bool active);
// The Text on the object.
void SetObjectText(const Platform::Ref<Platform::GameObject>& object, std::string_view text);
// The Selectable (button, toggle, ...) on the object.
void SetObjectInteractable(const Platform::Ref<Platform::GameObject>& object, bool interactable);

// SaveData::Instance, loaded from the save file first if no one has loaded it yet.
SaveData& Progress();

// A cue of the sound controller, when there is one.
void PlayScreenSound(Generic::SoundType sound);
// The menu music loop (it runs on from one menu scene to the next), when there is a controller.
void PlayMenuMusic();
// Opens the settings panel without pausing; a warning naming `caller` when there is none.
void OpenSettingsPanel(std::string_view caller);

}  // namespace MirelGames::Briskwork::Controllers
