/*
 * Passes a message to the toast, making the toast first when there is none. The toast's Instance
 * is the only record that one exists, so a failed attempt leaves nothing behind and the next
 * message tries again. A new toast is placed under the canvas and initialised before it gets its
 * first message.
 */
#include "framework/notifications/notification_system.h"

#include <memory>
#include <string>

#include "framework/notifications/brisk_notification_toast.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Shared::SharedUtils;

void NotificationSystem::ShowToast(std::string_view message, Generic::NotificationType type,
                                   Generic::NotificationPosition position) {
  if (Brisk_NotificationToast* toast = Brisk_NotificationToast::Instance.Get()) {
    toast->ShowToast(message, type, position);
    return;
  }
  const std::shared_ptr<const Platform::Prefab> prefab =
      Platform::Resources::LoadPrefab(ToastResourcePath);
  if (!prefab) {
    SharedUtils::Log(
        "Notification Toast prefab not found at path: " + std::string(ToastResourcePath),
        SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    return;
  }
  Platform::GameObject& object = Platform::Instantiate(*prefab);
  Brisk_NotificationToast* toast = Brisk_NotificationToast::Instance.Get();
  // Instance must be the component on the object just made; an empty one, or one on another
  // object, means the template does not carry a usable toast.
  if (!toast || &toast->gameObject() != &object) {
    SharedUtils::Log("Notification Toast prefab has no Brisk_NotificationToast at path: " +
                         std::string(ToastResourcePath),
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    // The object is of no use without its component, and keeping it would leave one more behind
    // with each failed message.
    object.engine().Destroy(object);
    return;
  }
  // Only a newly made toast is moved, so _canvas has to be set before the first message to have an
  // effect.
  if (Platform::Canvas* canvas = _canvas.Get()) {
    object.transform().SetParent(&canvas->transform(), false);
  }
  toast->Init();
  toast->ShowToast(message, type, position);
  SharedUtils::ShowMessage_Brisk("Notification Toast Loaded");
}

}  // namespace MirelGames::Briskwork::Controllers
