#pragma once
// An on-screen look pad: while a finger drags on it, its value is how far the finger moved
// this frame, in screen pixels times `sensitivity`; (0, 0) on frames without motion. The
// object needs a Graphic (an Image, possibly transparent) to be touchable. The desktop
// mapping adds the locked mouse's motion.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/ui/selectable.h"

namespace Platform {

class TouchPad : public Selectable {
  COMPONENT(TouchPad, Selectable)

 public:
  float sensitivity = 1.0f;

  // This frame's motion, pixels times sensitivity, y up.
  glm::vec2 GetAxis() const;
  bool isHeld() const { return fingers_ > 0; }
  // Motion from the mouse (pixels), counted in this frame's value.
  void AddDesktopDelta(glm::vec2 pixels) { AddMotion(pixels); }

 protected:
  void OnDisable() override;
  void OnPointerDown(glm::vec2 screenPoint) override;
  void OnPointerDrag(glm::vec2 screenPoint) override;
  void OnPointerUp(glm::vec2 screenPoint) override;
  bool HandlesDrag() const override { return true; }
  bool LetsPressThrough() const override { return true; }

 private:
  std::int64_t Frame() const;
  void AddMotion(glm::vec2 pixels);

  int fingers_ = 0;
  glm::vec2 lastPoint_{0.0f};
  glm::vec2 motion_{0.0f};  // pixels moved in frame motionFrame_
  std::int64_t motionFrame_ = -1;
};

}  // namespace Platform
