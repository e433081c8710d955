/*
 * Tracks fingers and a desktop hold on a button and stamps the frame on which it goes down or up.
 * Each change reads IsDown first, alters the state, then lets Change compare the two, so only a
 * real edge is stamped.
 */
#include "platform/input/touch_button.h"

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void TouchButton::Reflect(TypeBuilder<TouchButton>& /*type*/) {}

void TouchButton::SetDesktopHeld(bool held) {
  const bool wasDown = IsDown();
  desktopHeld_ = held;
  Change(wasDown);
}

void TouchButton::OnDisable() {
  Selectable::OnDisable();
  const bool wasDown = IsDown();
  fingers_ = 0;
  desktopHeld_ = false;
  Change(wasDown);
}

void TouchButton::OnPointerDown(glm::vec2 /*screenPoint*/) {
  const bool wasDown = IsDown();
  ++fingers_;
  Change(wasDown);
}

void TouchButton::OnPointerUp(glm::vec2 /*screenPoint*/) {
  const bool wasDown = IsDown();
  // OnDisable may have zeroed the count while a finger was still on the button.
  if (fingers_ > 0) --fingers_;
  Change(wasDown);
}

std::int64_t TouchButton::Frame() const {
  return gameObject().engine().time().frameCount;
}

void TouchButton::Change(bool wasDown) {
  const bool down = IsDown();
  if (down && !wasDown) pressedFrame_ = Frame();
  if (!down && wasDown) releasedFrame_ = Frame();
}

}  // namespace Platform
