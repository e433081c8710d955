#pragma once
// An on-screen button that is held (sprint, jump, crouch, interact): down while a finger (or
// the mouse, or the desktop key mapped to it) holds it, with one-frame edges. The object
// needs a Graphic to be touchable.

#include <cstdint>

#include "platform/ui/selectable.h"

namespace Platform {

class TouchButton : public Selectable {
  COMPONENT(TouchButton, Selectable)

 public:
  bool IsDown() const { return fingers_ > 0 || desktopHeld_; }
  // True on the frame the button went down / up (both after a tap within one frame).
  bool IsPressed() const { return pressedFrame_ == Frame(); }
  bool IsReleased() const { return releasedFrame_ == Frame(); }
  // Held by the desktop key mapped to this button.
  void SetDesktopHeld(bool held);

 protected:
  void OnDisable() override;
  void OnPointerDown(glm::vec2 screenPoint) override;
  void OnPointerUp(glm::vec2 screenPoint) override;
  bool HandlesDrag() const override { return true; }  // a finger sliding off keeps holding

 private:
  std::int64_t Frame() const;
  // Records the edge when the combined state changes.
  void Change(bool wasDown);

  int fingers_ = 0;
  bool desktopHeld_ = false;
  std::int64_t pressedFrame_ = -1;
  std::int64_t releasedFrame_ = -1;
};

}  // namespace Platform
