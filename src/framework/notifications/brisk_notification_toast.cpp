/*
 * Dresses the single toast panel for a message, shows it and starts the timer that hides it again.
 * Init has to run before the first ShowToast, because it finds the image, text, rectangle and
 * animator that ShowToast changes; a part it did not find is skipped from then on. The handle in
 * hide_ ties the messages together: each new one cancels the hide still pending for the one
 * before.
 */
#include "framework/notifications/brisk_notification_toast.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::NotificationPosition;
using Generic::NotificationType;

void Brisk_NotificationToast::Reflect(Platform::TypeBuilder<Brisk_NotificationToast>& type) {
  type.Field("topMargin", &Brisk_NotificationToast::topMargin, "UI units below the top; 150")
      .Field("bottomMargin", &Brisk_NotificationToast::bottomMargin,
             "UI units above the bottom; 100")
      .Field("displayTime", &Brisk_NotificationToast::displayTime, "seconds of real time; 2")
      .Field("infoColor", &Brisk_NotificationToast::infoColor, "RGBA")
      .Field("warningColor", &Brisk_NotificationToast::warningColor, "RGBA")
      .Field("errorColor", &Brisk_NotificationToast::errorColor, "RGBA")
      .Field("notificationPanel", &Brisk_NotificationToast::notificationPanel, "set by Init")
      .Field("notificationText", &Brisk_NotificationToast::notificationText, "set by Init")
      .Field("rectTransform", &Brisk_NotificationToast::rectTransform, "set by Init")
      .Field("animator", &Brisk_NotificationToast::animator, "set by Init");
}

void Brisk_NotificationToast::Init() {
  Platform::GameObject& object = gameObject();
  notificationPanel = object.GetComponentInChildren<Platform::Image>(true);
  animator = object.GetComponentInChildren<Platform::Animator>(true);
  // The rectangle and the text are looked up from the image's object, so without an image both
  // stay unset and only the animator can be found.
  if (notificationPanel) {
    rectTransform = notificationPanel->gameObject().GetComponent<Platform::RectTransform>();
    notificationText = notificationPanel->gameObject().GetComponentInChildren<Platform::Text>(true);
  }
}

void Brisk_NotificationToast::ShowToast(std::string_view message, NotificationType type,
                                        NotificationPosition position) {
  // Without this, a message shown 1.5 seconds after another would vanish 0.5 seconds later, when
  // the first one's 2-second wait ran out.
  if (hide_) StopCoroutine(hide_);
  if (notificationPanel) {
    notificationPanel->color = type == NotificationType::Error     ? errorColor
                               : type == NotificationType::Warning ? warningColor
                                                                   : infoColor;
  }
  if (rectTransform) {
    if (position == NotificationPosition::Bottom) {
      // Both anchors share one point, the middle of the edge, so the position below is an offset
      // from that edge.
      rectTransform->anchorMin = rectTransform->anchorMax = glm::vec2(0.5f, 0.0f);
      rectTransform->anchoredPosition = glm::vec2(0.0f, bottomMargin);
    } else {
      // Offsets grow upwards, so the top margin is negated: 150 places the panel at -150, below
      // the top edge.
      rectTransform->anchorMin = rectTransform->anchorMax = glm::vec2(0.5f, 1.0f);
      rectTransform->anchoredPosition = glm::vec2(0.0f, -topMargin);
    }
  }
  if (notificationText) notificationText->text = std::string(message);
  gameObject().SetActive(true);
  if (animator) animator->SetTrigger(Show);
  hide_ = StartCoroutine(HideAfterDelay());
}

Platform::Routine Brisk_NotificationToast::HideAfterDelay() {
  co_await Platform::WaitForSecondsRealtime{displayTime};
  // The object is not deactivated here; taking the panel off the screen is left to the animation
  // this trigger starts.
  if (animator) animator->SetTrigger(Hide);
}

}  // namespace MirelGames::Briskwork::Controllers
