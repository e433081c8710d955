#include "platform/input/touch_pad.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void TouchPad::Reflect(TypeBuilder<TouchPad>& type) {
  type.Field("sensitivity", &TouchPad::sensitivity, "default 1");
}

glm::vec2 TouchPad::GetAxis() const {
  if (motionFrame_ != Frame()) return glm::vec2(0.0f);
  return motion_ * sensitivity;
}

void TouchPad::OnDisable() {
  Selectable::OnDisable();
  fingers_ = 0;
  motionFrame_ = -1;
}

void TouchPad::OnPointerDown(glm::vec2 screenPoint) {
  // A second finger takes over from where it lands; the first one's motion is not replayed.
  ++fingers_;
  lastPoint_ = screenPoint;
}

void TouchPad::OnPointerDrag(glm::vec2 screenPoint) {
  AddMotion(screenPoint - lastPoint_);
  lastPoint_ = screenPoint;
}

void TouchPad::OnPointerUp(glm::vec2 screenPoint) {
  if (fingers_ > 0) AddMotion(screenPoint - lastPoint_);
  fingers_ = std::max(0, fingers_ - 1);
}

std::int64_t TouchPad::Frame() const {
  return gameObject().engine().time().frameCount;
}

void TouchPad::AddMotion(glm::vec2 pixels) {
  // Motion from an earlier frame is forgotten when this frame's first motion arrives.
  const std::int64_t frame = Frame();
  if (motionFrame_ != frame) {
    motion_ = glm::vec2(0.0f);
    motionFrame_ = frame;
  }
  motion_ += pixels;
}

}  // namespace Platform
