#pragma once
// The static entry point of the on-screen toast: the first message makes the toast from its
// template; a missing template is logged and the message dropped.

#include <string_view>

#include "framework/notifications/notification_enums.h"
#include "platform/core/object.h"

namespace Platform {
class Canvas;
}

namespace MirelGames::Briskwork::Controllers {

class NotificationSystem {
 public:
  static constexpr std::string_view ToastResourcePath = "Prefabs/NotificationToast";

  // Where a newly made toast goes; none: the template's own canvas holds it.
  static inline Platform::Ref<Platform::Canvas> _canvas;

  static void ShowToast(std::string_view message, Generic::NotificationType type,
                        Generic::NotificationPosition position);
};

}  // namespace MirelGames::Briskwork::Controllers
