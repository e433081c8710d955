#include "platform/input/touch_joystick.h"

#include <algorithm>

#include "platform/reflect/type_builder.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void TouchJoystick::Reflect(TypeBuilder<TouchJoystick>& type) {
  type.Field("deadZone", &TouchJoystick::deadZone, "default 0.1")
      .Field("handle", &TouchJoystick::handle);
}

glm::vec2 TouchJoystick::GetAxis() const {
  if (fingers_ == 0) return desktopValue_;
  const float length = glm::length(pull_);
  // A dead zone set below 0 still gives no direction for a finger on the centre.
  if (length <= std::max(deadZone, 0.0f) || deadZone >= 1.0f) return glm::vec2(0.0f);
  // Rescaled so the value grows from 0 at the dead zone's edge to 1 at the rim.
  return pull_ / length * ((length - deadZone) / (1.0f - deadZone));
}

void TouchJoystick::OnDisable() {
  Selectable::OnDisable();
  fingers_ = 0;
  ShowPull(glm::vec2(0.0f));
}

void TouchJoystick::OnPointerDown(glm::vec2 screenPoint) {
  ++fingers_;
  PullTo(screenPoint);
}

void TouchJoystick::OnPointerDrag(glm::vec2 screenPoint) {
  PullTo(screenPoint);
}

void TouchJoystick::OnPointerUp(glm::vec2 /*screenPoint*/) {
  fingers_ = std::max(0, fingers_ - 1);
  if (fingers_ == 0) ShowPull(glm::vec2(0.0f));
}

void TouchJoystick::PullTo(glm::vec2 screenPoint) {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Rect world = rect->GetWorldRect();
  const float radius = 0.5f * std::min(world.width(), world.height());
  if (radius <= 0.0f) return;
  glm::vec2 pull = (screenPoint - world.center()) / radius;
  const float length = glm::length(pull);
  if (length > 1.0f) pull /= length;
  ShowPull(pull);
}

void TouchJoystick::ShowPull(glm::vec2 pull) {
  pull_ = pull;
  RectTransform* knob = handle.Get();
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!knob || !rect) return;
  // The pull in the knob's parent's units: its anchored position at the rim is the radius.
  const Rect world = rect->GetWorldRect();
  const float radius = 0.5f * std::min(world.width(), world.height());
  const glm::vec2 scale = knob->ParentWorldScale();
  if (scale.x <= 0.0f || scale.y <= 0.0f) return;
  knob->anchoredPosition = pull * radius / scale;
}

}  // namespace Platform
