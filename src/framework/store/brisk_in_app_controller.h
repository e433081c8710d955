#pragma once
// The in-app purchase controller of a scene: real-money purchases and their purchase buttons.
// Screens find it through Instance(); without one in the loaded scenes nothing is sold.
//
// The billing service, the purchase flow and its loader come with the store; for now it shows
// and hides purchase buttons, and a purchase reports that purchases are not available yet.

#include <cstdint>
#include <string_view>

#include "shared/singleton.h"

namespace Platform {
class GameObject;
}

namespace MirelGames::Briskwork::Controllers {

class Brisk_InAppController : public Singleton<Brisk_InAppController> {
  COMPONENT(Brisk_InAppController, Singleton<Brisk_InAppController>)

 public:
  // Shows (true) or hides (false) a purchase button. Does nothing without a controller. On
  // Amazon and UDP, which have no in-app purchases, the button is switched off whatever the
  // state. Elsewhere the button's CanvasGroup (added when it has none) is opaque, interactable
  // and takes taps exactly when `state`.
  static void ToggleButtonCanvas(Platform::GameObject* button, bool state);

  // Grants one player (zero-based) after its purchase and shows `alertMessage`. Without the
  // billing service no purchase can complete: it reports that and grants nothing.
  void PurchaseUnlockSpecificPlayer(std::int32_t PlayerID, std::string_view alertMessage);
};

}  // namespace MirelGames::Briskwork::Controllers
