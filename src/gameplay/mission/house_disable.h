#pragma once
// Hides a house model whenever it is switched on (the level shows its own interior instead),
// and switches the player's torch light on and off.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class HouseDisable : public Platform::Component {
  COMPONENT(HouseDisable, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> house;
  Platform::Ref<Platform::GameObject> TorchLightObject;
  bool istorchlightactive = false;

  // Shows the torch when it was off, hides it when it was on.
  void ToggleTorchLight();

 protected:
  void OnEnable() override;
};
