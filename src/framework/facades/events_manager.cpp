/*
 * Forwards each analytics event to the method of the same name on the current MediationCore. Every
 * event method asks IsTGAvailable first; with no core the event is dropped after a log line and is
 * not kept for later.
 */
#include "framework/facades/events_manager.h"

#include "shared/mediation_core.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork {

using Shared::MediationCore;
using Shared::SharedUtils;

bool EventsManager::IsTGAvailable() {
  // This is looser than the AdsManager check of the same name: an event raised before the core is
  // initialised is still handed to it.
  if (MediationCore::Current()) return true;
  SharedUtils::Log("Instance Not Available !", SharedUtils::MessageSource::TG,
                   SharedUtils::MessageTypes::Info);
  return false;
}

void EventsManager::PlayButtonEvent() {
  // The check has to come first, here and in the methods below, because the result of Current() is
  // used without another null test.
  if (IsTGAvailable()) MediationCore::Current()->PlayButtonEvent();
}

void EventsManager::ShopOpenEvent() {
  if (IsTGAvailable()) MediationCore::Current()->ShopOpenEvent();
}

void EventsManager::ShopExitEvent() {
  if (IsTGAvailable()) MediationCore::Current()->ShopExitEvent();
}

void EventsManager::UnlockAllPanelOpenEvent() {
  if (IsTGAvailable()) MediationCore::Current()->UnlockAllPanelOpenEvent();
}

void EventsManager::UnlockAllPanelCloseEvent() {
  if (IsTGAvailable()) MediationCore::Current()->UnlockAllPanelCloseEvent();
}

void EventsManager::GenericDesignEvent(std::string_view eventName) {
  // The name is passed on as a view, unchecked, so an empty one reaches the core too. The caller's
  // text has to stay alive during the call.
  if (IsTGAvailable()) MediationCore::Current()->GenericDesignEvent(eventName);
}

void EventsManager::GenericProgressionStart(std::string_view eventName) {
  if (IsTGAvailable()) MediationCore::Current()->GenericProgressionStart(eventName);
}

void EventsManager::GenericProgressionComplete(std::string_view eventName) {
  if (IsTGAvailable()) MediationCore::Current()->GenericProgressionComplete(eventName);
}

void EventsManager::GenericProgressionFail(std::string_view eventName) {
  if (IsTGAvailable()) MediationCore::Current()->GenericProgressionFail(eventName);
}

}  // namespace MirelGames::Briskwork
