/*
 * Checks the current level once at Start, and again whenever the ActivateScripts operation is
 * called, and enables the two minimap components if the level is listed.
 */
#include "gameplay/vehicles/activate_minimap_item_distant_setter_script.h"

#include "framework/game_controller/game_manager.h"
#include "platform/reflect/type_builder.h"

void ActivateMinimapItemDistantSetterScript::Reflect(
    Platform::TypeBuilder<ActivateMinimapItemDistantSetterScript>& type) {
  type.Field("minimapDistanceSettter",
             &ActivateMinimapItemDistantSetterScript::minimapDistanceSettter, "starts disabled")
      .Field("minimapItem", &ActivateMinimapItemDistantSetterScript::minimapItem, "starts disabled")
      .Operation("ActivateScripts", &ActivateMinimapItemDistantSetterScript::ActivateScripts);
}

bool ActivateMinimapItemDistantSetterScript::GuidesOnLevel(std::int32_t level) {
  return level == 4 || level == 5 || level == 9;
}

void ActivateMinimapItemDistantSetterScript::Start() {
  ActivateScripts();
}

// Only ever switches on: level 5 enables both, while level 6 returns early and leaves them as they
// were, so repeating the call is harmless.
void ActivateMinimapItemDistantSetterScript::ActivateScripts() {
  using MirelGames::Briskwork::Controllers::GameManager;
  if (!GuidesOnLevel(GameManager::Instance().CurrentLevel)) return;
  // Both are required, so neither is enabled without the other.
  if (!minimapItem || !minimapDistanceSettter) return;
  minimapItem->SetEnabled(true);
  minimapDistanceSettter->SetEnabled(true);
}
