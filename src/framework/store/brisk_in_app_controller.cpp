#include "framework/store/brisk_in_app_controller.h"

#include <string>

#include "framework/settings/brisk_settings.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/native_dialog.h"
#include "platform/ui/canvas_group.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Shared::Platforms;
using Shared::SharedUtils;

void Brisk_InAppController::Reflect(Platform::TypeBuilder<Brisk_InAppController>& /*type*/) {
  // The store's products, loader and dialogs join here with the billing service.
}

void Brisk_InAppController::ToggleButtonCanvas(Platform::GameObject* button, bool state) {
  if (!button || !Instance()) return;
  const Platforms platform = BriskSettings::GetPlatform();
  if (platform == Platforms::Amazon || platform == Platforms::UDP) {
    button->SetActive(false);
    return;
  }
  auto* group = button->GetComponent<Platform::CanvasGroup>();
  if (!group) group = &button->AddComponent<Platform::CanvasGroup>();
  group->alpha = state ? 1.0f : 0.0f;
  group->interactable = state;
  group->blocksRaycasts = state;
}

void Brisk_InAppController::PurchaseUnlockSpecificPlayer(std::int32_t PlayerID,
                                                         std::string_view /*alertMessage*/) {
  SharedUtils::Log("In-app purchases are not available yet: player " +
                       std::to_string(PlayerID + 1) + " stays locked.",
                   SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Warning);
  Platform::NativeDialog::ShowAlert("Purchase Failed", "In-app purchases are not available yet.",
                                    "Ok");
}

}  // namespace MirelGames::Briskwork::Controllers
