/*
 * Hides a house object each time this component is enabled and flips a torch object between shown
 * and hidden.
 */
#include "gameplay/mission/house_disable.h"

#include "platform/reflect/type_builder.h"

void HouseDisable::Reflect(Platform::TypeBuilder<HouseDisable>& type) {
  type.Field("house", &HouseDisable::house)
      .Field("TorchLightObject", &HouseDisable::TorchLightObject)
      .Field("istorchlightactive", &HouseDisable::istorchlightactive)
      .Operation("ToggleTorchLight", &HouseDisable::ToggleTorchLight);
}

void HouseDisable::OnEnable() {
  if (house) house->SetActive(false);
}

void HouseDisable::ToggleTorchLight() {
  if (TorchLightObject) TorchLightObject->SetActive(!istorchlightactive);
  // The flag, not the object's real state, decides the next call, and it flips even without a
  // torch object.
  istorchlightactive = !istorchlightactive;
}
