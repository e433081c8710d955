#pragma once
// The on-screen toast: a short message panel at the top or bottom of the screen, coloured by
// severity, that hides itself after displayTime seconds of real time (so it also goes away in a
// paused game). Made once from the "Prefabs/NotificationToast" template by NotificationSystem
// and kept for the rest of the run; a new message replaces the one showing.

#include <string_view>

#include <glm/vec4.hpp>

#include "framework/notifications/notification_enums.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shared/singleton_persistent.h"

namespace Platform {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class Brisk_NotificationToast : public SingletonPersistent<Brisk_NotificationToast> {
  COMPONENT(Brisk_NotificationToast, SingletonPersistent<Brisk_NotificationToast>)

 public:
  static constexpr std::string_view Show = "Show";  // animation triggers
  static constexpr std::string_view Hide = "Hide";

  float topMargin = 150.0f;     // UI units below the top edge
  float bottomMargin = 100.0f;  // UI units above the bottom edge
  float displayTime = 2.0f;     // seconds of real time before hiding
  glm::vec4 infoColor{1.0f};
  glm::vec4 warningColor{1.0f};
  glm::vec4 errorColor{1.0f};
  Platform::Ref<Platform::Image> notificationPanel;
  Platform::Ref<Platform::Text> notificationText;
  Platform::Ref<Platform::RectTransform> rectTransform;
  Platform::Ref<Platform::Animator> animator;

  // Takes the panel's image, animator and layout rectangle and the first text under it.
  void Init();
  void ShowToast(std::string_view message, Generic::NotificationType type,
                 Generic::NotificationPosition position);

 private:
  Platform::Routine HideAfterDelay();

  Platform::RoutineHandle hide_;
};

}  // namespace MirelGames::Briskwork::Controllers
