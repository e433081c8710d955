#pragma once
// An on-screen movement stick. A finger (or the mouse) pressed on it pulls the stick from the
// centre of its rect; the value is the pull as a fraction of the radius (half the rect's
// smaller side), -1..1 per axis, with a dead zone near the centre. Releasing snaps it back to
// (0, 0). The object needs a Graphic (usually an Image) to be touchable; `handle` is moved to
// show the pull. The desktop mapping feeds the keyboard's value while no finger holds it.

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace Platform {

class RectTransform;

class TouchJoystick : public Selectable {
  COMPONENT(TouchJoystick, Selectable)

 public:
  // Pulls shorter than this fraction of the radius read as 0; the rest is rescaled to 0..1.
  float deadZone = 0.1f;
  // The knob, moved with the pull (optional).
  Ref<RectTransform> handle;

  // The stick's value now: a finger's pull, else the desktop value.
  glm::vec2 GetAxis() const;
  bool isHeld() const { return fingers_ > 0; }
  // The value from the keyboard (length at most 1), used while no finger holds the stick.
  void SetDesktopValue(glm::vec2 value) { desktopValue_ = value; }

 protected:
  void OnDisable() override;
  void OnPointerDown(glm::vec2 screenPoint) override;
  void OnPointerDrag(glm::vec2 screenPoint) override;
  void OnPointerUp(glm::vec2 screenPoint) override;
  bool HandlesDrag() const override { return true; }

 private:
  void PullTo(glm::vec2 screenPoint);
  void ShowPull(glm::vec2 pull);

  int fingers_ = 0;
  glm::vec2 pull_{0.0f};  // -1..1 per axis, length at most 1, before the dead zone
  glm::vec2 desktopValue_{0.0f};
};

}  // namespace Platform
