#pragma once
// Analytics events, forwarded to the mediation core (which hands them to the analytics
// wrapper). Stateless; bound to interface buttons and called by the rate dialog.

#include <string_view>

namespace MirelGames::Briskwork {

class EventsManager {
 public:
  // Whether a mediation core is registered (initialisation is not required); logs
  // "Instance Not Available !" otherwise.
  static bool IsTGAvailable();

  static void PlayButtonEvent();
  static void ShopOpenEvent();
  static void ShopExitEvent();
  static void UnlockAllPanelOpenEvent();
  static void UnlockAllPanelCloseEvent();
  static void GenericDesignEvent(std::string_view eventName);
  static void GenericProgressionStart(std::string_view eventName);
  static void GenericProgressionComplete(std::string_view eventName);
  static void GenericProgressionFail(std::string_view eventName);
};

}  // namespace MirelGames::Briskwork
